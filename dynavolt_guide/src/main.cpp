#include "dynavolt_guide/dynavolt_guide.hpp"
#include "platform/program_main.hpp"

int main() {
    return platform::program_main("dynavolt_guide", [](console::Console& c) { dynavolt_guide::run(c); });
}
