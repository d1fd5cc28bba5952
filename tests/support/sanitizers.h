// Whether the tests run under AddressSanitizer: a few checks of memory growth or of long,
// content-only work are left to the optimised build.
#pragma once

namespace ember::testing_support {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitized = true;
#elif defined(__has_feature)
inline constexpr bool kAddressSanitized = __has_feature(address_sanitizer);
#else
inline constexpr bool kAddressSanitized = false;
#endif

}  // namespace ember::testing_support
