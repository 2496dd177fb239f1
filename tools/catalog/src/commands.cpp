#include "catalog/commands.hpp"

#include <vector>

namespace catalog {

std::span<const Command> commands() {
    static const std::vector<Command> all = {
        {"check", "validate a data diskette directory",
         "usage: datalith-catalog check [DIR]\n\n"
         "Validates the data files, cross references and title picture of the data\n"
         "diskette in DIR (default: the current directory): record counts against the\n"
         "records present, numbers per record, number syntax, package codes, part\n"
         "numbers that can never be found, cross-reference records that are never\n"
         "compared, replacements that no data file holds, duplicates that hide a later\n"
         "record, and the title picture's header. Each problem is one line\n"
         "FILE:RECORD: message. Exit status 1 when there are errors, 0 for warnings only.\n",
         run_check},
        {"find", "look up a part number as the guides do",
         "usage: datalith-catalog find [DIR] PART [--guide fet|dynavolt]\n\n"
         "Looks PART up exactly as the guides do (normalisation, the data files in their\n"
         "order, the cross reference, the approximate-replacement mark) and prints the\n"
         "data sheet the guide shows, as text. Without --guide, every guide whose data\n"
         "files DIR holds is asked. Exit status 0 when a device was found, 1 otherwise.\n",
         run_find},
        {"search", "look up devices by characteristics as the guides do",
         "usage: datalith-catalog search [DIR] (--application N | --category N)\n"
         "           --first P LOWER UPPER --second P LOWER UPPER [--package CODE] [--all]\n\n"
         "Reads the data file of FET application N or DYNAVOLT category N in DIR\n"
         "(default: the current directory) and runs the guides' characteristic search:\n"
         "parameter P of highest importance within [LOWER, UPPER] and the parameter of\n"
         "second importance within its interval (both ends included), and for the\n"
         "searches with a package question a package code (0: any). LOWER and UPPER\n"
         "are the answers to the guide's questions: an empty answer or 0 stands for\n"
         "what the guide makes of it (no limit, as a rule; see below), and limits\n"
         "given the wrong way round are exchanged. Writes the kept devices in the\n"
         "guide's order to standard output, one tab-separated row each: the part\n"
         "number and the record's numbers as the file holds them, under a header row.\n"
         "The guide stops at its limit of devices; the note that more meet the needs\n"
         "goes to standard error. --all lists every passing device instead.\n"
         "Exit status 0 when a device was found, 1 otherwise.\n\n"
         "Parameters (P), by search:\n" +
             search_parameter_help(),
         run_search},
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
