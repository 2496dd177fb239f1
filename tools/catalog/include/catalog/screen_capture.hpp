// Runs a guide's screens without a terminal and keeps the screen as it stood
// when the screen first waited for a key: that is what the user would read.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "catalog/batch_services.hpp"
#include "console/screen.hpp"

namespace catalog {

/// Thrown by the key wait once the screen has been captured.
struct ScreenCaptured : std::runtime_error {
    ScreenCaptured() : std::runtime_error("screen captured") {}
};

class ScreenCapture : public BatchServices, public console::Display, public console::Keyboard {
public:
    using BatchServices::BatchServices;
    void present(const console::Screen& screen) override { last_ = screen; }
    std::optional<console::Key> poll_key() override { return std::nullopt; }
    console::Key wait_key() override { throw ScreenCaptured(); }
    /// The screen as last presented.
    [[nodiscard]] const std::optional<console::Screen>& screen() const { return last_; }

private:
    std::optional<console::Screen> last_;
};

/// The rows of a screen as UTF-8 text without trailing blanks, trailing
/// empty rows dropped.
[[nodiscard]] std::vector<std::string> screen_lines(const console::Screen& screen);

}  // namespace catalog
