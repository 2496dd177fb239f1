#include <exception>
#include <filesystem>
#include <ostream>
#include <string>

#include "catalog/commands.hpp"
#include "catalog/shown_text.hpp"
#include "console/fatal.hpp"

namespace catalog {

int run_reporting(const Command& command, Args args, std::ostream& out, std::ostream& err) {
    const std::string name(command.name);
    try {
        return command.run(args, out, err);
    } catch (const console::FatalError& error) {
        err << "datalith-catalog: " << shown_message(error.message()) << ' ' << shown_message(error.place())
            << '\n';
    } catch (const UsageError& error) {
        err << "datalith-catalog " << name << ": " << shown_message(error.what()) << "\n\n" << command.help;
        return 2;
    } catch (const std::filesystem::filesystem_error& error) {
        // Its own text holds the path as it is; the path is shown instead.
        err << "datalith-catalog " << name << ": " << shown_excerpt(error.path1().string(), 200) << ": "
            << error.code().message() << '\n';
    } catch (const std::exception& error) {
        err << "datalith-catalog " << name << ": " << shown_message(error.what()) << '\n';
    }
    return 1;
}

}  // namespace catalog
