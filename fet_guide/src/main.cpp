#include "fet_guide/fet_guide.hpp"
#include "platform/program_main.hpp"

int main() {
    return platform::program_main("fet_guide", [](console::Console& console) { fet_guide::run(console); });
}
