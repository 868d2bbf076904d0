// Key and wheel messages as every backend's translator sends them.
#include "InputMessages.h"

#include <algorithm>
#include <cmath>

TMessage KeyMessage(bool down, WORD virtualKey, std::uint8_t shift) {
    const bool alt = (shift & ssAlt) != 0;
    TMessage m;
    m.Msg = down ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN) : (alt ? WM_SYSKEYUP : WM_KEYUP);
    m.WParam = virtualKey;
    m.LParam = shift & (ssShift | ssAlt | ssCtrl);
    return m;
}

WheelNotches TakeWheelNotches(double& remainder, double delta, std::uintptr_t keys,
                              std::intptr_t point) {
    const double total = remainder + delta;
    if (!std::isfinite(total)) {
        remainder = 0.0;
        return {};
    }
    // Whole parts stay exact in a double, so integral deltas add up as integers would.
    remainder = std::fmod(total, WHEEL_DELTA);
    const double whole = (total - remainder) / WHEEL_DELTA;
    const int notches = static_cast<int>(std::clamp(whole, -static_cast<double>(kMaxWheelNotches),
                                                    static_cast<double>(kMaxWheelNotches)));
    WheelNotches out;
    out.count = static_cast<std::size_t>(notches < 0 ? -notches : notches);
    out.message.Msg = WM_MOUSEWHEEL;
    out.message.WParam = MakeWheelParam(notches > 0 ? WHEEL_DELTA : -WHEEL_DELTA, keys);
    out.message.LParam = point;
    return out;
}
