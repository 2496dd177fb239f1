#include "catalog/commands.hpp"

#include <vector>

namespace catalog {

std::span<const Command> commands() {
    static const std::vector<Command> all = {
        {"generate", "write a synthetic data file of COUNT records",
         "usage: datalith-catalog generate KIND COUNT [--seed N] [-o FILE]\n\n"
         "Writes a deterministic synthetic data file of COUNT records in the layout of\n"
         "the data file KIND (DATAMP, DATSWT, DATCR, DATDD, DATDMP, DATOMX, DATVCR,\n"
         "CHECK, DATA1 ... DATA8, XREF) to standard output or FILE. The same KIND,\n"
         "COUNT and seed always give the same bytes.\n",
         run_generate},
        {"export", "write one data file as CSV",
         "usage: datalith-catalog export [DIR/]FILE [-o CSV]\n\n"
         "Writes the records of the data file FILE as CSV with a header row named after\n"
         "the fields, for editing in a spreadsheet. 'import' turns it back.\n",
         run_export},
        {"import", "turn CSV back into a data file",
         "usage: datalith-catalog import KIND [CSV] [-o FILE]\n\n"
         "Reads CSV in the layout that 'export' writes for the data file KIND (standard\n"
         "input when CSV is not given) and writes the data file: the record count, one\n"
         "record a line, CR LF line ends and the end-of-file byte. Exporting a data file\n"
         "and importing it again gives the same file.\n",
         run_import},
    };
    return all;
}

}  // namespace catalog
