#include "platform/program_main.hpp"
#include "welcome/welcome.hpp"

int main() {
    return platform::program_main("welcome", [](console::Console& console) { welcome::run(console); });
}
