#include <exception>
#include <filesystem>
#include <ostream>
#include <string>

#include "catalog/commands.hpp"
#include "catalog/shown_text.hpp"
#include "console/fatal.hpp"

namespace catalog {

int run_reporting(const Command& command, Args args, std::ostream& out, std::ostream& err) {
    // Trouble (input that cannot be read, a file that cannot be written) is
    // exit status 2, as a wrong command line is; 1 is the command's own
    // answer (not found, differences, errors found, a value refused).
    const std::string name = "datalith-catalog " + std::string(command.name);
    try {
        return command.run(args, out, err);
    } catch (const console::FatalError& error) {
        // The place names the program too: "in PROGRAM reading FILE".
        std::string place = error.place();
        const std::string program = "in datalith-catalog ";
        if (place.starts_with(program)) place.erase(0, program.size());
        err << name << ": " << shown_message(error.message()) << ' ' << shown_message(place) << '\n';
    } catch (const UsageError& error) {
        err << name << ": " << shown_message(error.what()) << "\nTry '" << name << " --help'.\n";
    } catch (const std::filesystem::filesystem_error& error) {
        // Its own text holds the path as it is; the path is shown instead.
        err << name << ": " << shown_excerpt(error.path1().string(), 200) << ": " << error.code().message() << '\n';
    } catch (const std::exception& error) {
        err << name << ": " << shown_message(error.what()) << '\n';
    }
    return 2;
}

}  // namespace catalog
