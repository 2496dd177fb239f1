/*
 * Holds the table of the tool's subcommands, one entry each with the name, a one-line summary, the
 * full usage text and the function that runs it. The table is built once, on the first call of
 * commands(), and later calls give a view of the same entries. Nearly all of it is fixed text; the
 * usage of search is completed at run time with what search_parameter_help() returns. The handlers
 * take the form that run_check shows: the arguments, an output stream and an error stream, with
 * the exit status as the result.
 */
#include "catalog/commands.hpp"

#include <vector>

namespace catalog {

// Gives the entries in the order written here, check first and import last, so a caller that walks
// the span meets them in that order. The span owns nothing: it points into the vector inside the
// function, which is const and so never reallocates, and it stays valid until static objects are
// destroyed at exit. Taking it by value costs a pointer and a length, and callers may keep
// references to entries. An entry added to the table needs no other change in this function.
std::span<const Command> commands() {
    // A local static is initialised when control first reaches it, and by one thread only if
    // several arrive together; should search_parameter_help() throw, the next call tries again.
    // The vector copies its entries out of the braced list, so Command has to stay copyable. The
    // text of search is joined with + into a temporary string, so an entry must own its usage: a
    // view of it would dangle. In the texts, \\xHH prints one backslash, where a single one would
    // start a hexadecimal escape. The texts of set, remove and import refer to that of add, so a
    // change there alters what they promise too.
    static const std::vector<Command> all = {
        {"check", "validate a data diskette directory",
         "usage: datalith-catalog check [DIR | FILE]... [--verbose]\n\n"
         "Reads the data files, cross references and title picture of the data\n"
         "diskette in DIR (default: the current directory) as the guides read them and\n"
         "reports what makes a guide stop, show wrong data or never show a record:\n"
         "record counts against the records present, items per record line, number\n"
         "syntax, numbers beyond single precision, package codes, control bytes in\n"
         "texts, part numbers that can never be found (and why), cross-reference\n"
         "records that are never compared, replacements that no data file holds,\n"
         "duplicates that hide a later record, and the title picture's header. A\n"
         "data FILE is checked on its own, without the files it refers to.\n"
         "Writes one line a problem to standard error, PATH:LINE:COLUMN: error|warning:\n"
         "message, by file and line, with the path as given and the file's own lines;\n"
         "a record line with too few or too many items is one error and reading goes\n"
         "on at the next line; a file that ends before its count is one error at its\n"
         "end. Problems that follow from an error (replacements missing because the\n"
         "record holding them could not be read) are counted in it; --verbose lists\n"
         "them behind it as notes. Writes no file. Exit status 1 when there are\n"
         "errors, 0 for warnings only, 2 for a wrong command line or a file that\n"
         "cannot be read.\n",
         run_check},
        {"list", "list the devices of a diskette",
         "usage: datalith-catalog list [DIR] [--guide fet|dynavolt] [--file FILE]\n"
         "           [--format tsv|csv|json]\n\n"
         "Reads the device files of the diskette in DIR (default: the current\n"
         "directory), or of one guide or one file, and writes every device to standard\n"
         "output, one row each: guide, file, part_number, package_name and the file's\n"
         "fields by the names export uses, numbers as the file holds them. With\n"
         "--file CHECK or --file XREF, the cross reference's records instead: guide,\n"
         "file, and the other maker's part number and the replacement by their\n"
         "names. tsv (default) and csv start with a header row; json is an array of\n"
         "objects. Control bytes of the data are shown as \\xHH. Writes no file.\n",
         run_list},
        {"find", "look up part numbers as the guides do",
         "usage: datalith-catalog find [DIR] PART... [--guide fet|dynavolt]\n"
         "           [--format tsv|csv|json]\n\n"
         "Reads the data files and cross references in DIR (default: the current\n"
         "directory) and looks each PART up exactly as the guides do (normalisation,\n"
         "the data files in their order, the cross reference, the\n"
         "approximate-replacement mark). Writes to standard output the data sheet\n"
         "the guide shows, as text, or with --format one row a device found: the\n"
         "part number asked, cross_referenced and approximate (whether the row is the\n"
         "cross reference's replacement for it, and an approximate one), then the\n"
         "columns of list. Without --guide, every guide whose data files DIR holds is\n"
         "asked. Writes no file. Exit status 0 when every PART was found, 1\n"
         "otherwise, 2 when a file cannot be read.\n",
         run_find},
        {"search", "look up devices by characteristics as the guides do",
         "usage: datalith-catalog search [DIR] (--application N | --category N)\n"
         "           --first P LOWER UPPER --second P LOWER UPPER\n"
         "           [--package CODE] [--all] [--format tsv|csv|json]\n\n"
         "Reads the data file of FET application N or DYNAVOLT category N in DIR\n"
         "(default: the current directory) and runs the guides' characteristic search:\n"
         "parameter P of highest importance within [LOWER, UPPER] and the parameter of\n"
         "second importance within its interval (both ends included), and for the\n"
         "searches with a package question a package code (0: any). LOWER and UPPER\n"
         "are the answers to the guide's questions: an empty answer or 0 stands for\n"
         "what the guide makes of it (no limit, as a rule; see below), and limits\n"
         "given the wrong way round are exchanged. Writes the kept devices in the\n"
         "guide's order to standard output, one tab-separated row each: the part\n"
         "number and the record's numbers as the file holds them, under a header row;\n"
         "with --format the rows of list (guide, file, part_number, package_name and\n"
         "the fields). The file is read once and, as the guide reads it, only up to\n"
         "the device after its limit; the note that more meet the needs goes to\n"
         "standard error. --all lists every passing device instead. Writes no file.\n"
         "Exit status 0 when a device was found, 1 otherwise, 2 when the file cannot\n"
         "be read.\n\n"
         "Parameters (P), by search:\n" +
             search_parameter_help(),
         run_search},
        {"diff", "compare the devices of two diskettes",
         "usage: datalith-catalog diff DIR1 DIR2\n\n"
         "Reads the data files of both diskettes as the guides read them and writes to\n"
         "standard output, file by file, the devices removed from DIR1, changed (field\n"
         "by field, old and new value) and added in DIR2, by part number, and the\n"
         "cross-reference entries removed and added; files that only one diskette\n"
         "holds and records whose order changed are named. Writes no file. Exit\n"
         "status 0 when the diskettes hold the same, 1 when they differ, 2 on trouble.\n",
         run_diff},
        {"add", "add a device to a data file",
         "usage: datalith-catalog add [DIR/]FILE PART field=value... [--dry-run]\n\n"
         "Reads the data file FILE and adds a record for PART at its end, with every\n"
         "other field given by the names export uses (for a cross reference, PART is\n"
         "the cross-referenced part number). Refuses a part number the file already\n"
         "holds and a value the guides could not read back exactly (a part number with\n"
         "a comma, double quote, CR, LF or 0x1A, a number field that is not one\n"
         "number or is beyond single precision: above 3.402823E+38, or so small that\n"
         "it reads as 0). Checks the result as 'check' does and writes it over FILE\n"
         "atomically, the record count updated, and says in one line on standard\n"
         "output what it changed; nothing is written when the check finds errors.\n"
         "--dry-run says what it would do, with the record before and after, and\n"
         "writes no file. Refuses a file that holds more than its record count says\n"
         "(see 'check'). While one command changes a file, another waits for it a\n"
         "few seconds and then gives up, writing nothing.\n",
         run_add},
        {"set", "change fields of a device in a data file",
         "usage: datalith-catalog set [DIR/]FILE PART field=value... [--dry-run]\n\n"
         "Reads the data file FILE and changes the named fields of the record of PART\n"
         "(the first one, which the guides find); part_number=NEW renames the device,\n"
         "refused when NEW is held. Values, the check and what is said as for 'add';\n"
         "writes the result over FILE atomically, or with --dry-run says what it\n"
         "would change and writes no file. Refused files and waiting as for 'add'.\n",
         run_set},
        {"remove", "remove a device from a data file",
         "usage: datalith-catalog remove [DIR/]FILE PART [--dry-run]\n\n"
         "Reads the data file FILE and removes the record of PART (the first one,\n"
         "which the guides find). Checks the result as 'add' does and writes it over\n"
         "FILE atomically, the record count updated, or with --dry-run says what it\n"
         "would remove and writes no file. Refused files and waiting as for 'add'.\n",
         run_remove},
        {"generate", "write a synthetic data file of COUNT records",
         "usage: datalith-catalog generate KIND COUNT [--seed N] [-o FILE]\n\n"
         "Writes a deterministic synthetic data file of COUNT records in the layout of\n"
         "the data file KIND (DATAMP, DATSWT, DATCR, DATDD, DATDMP, DATOMX, DATVCR,\n"
         "CHECK, DATA1 ... DATA8, XREF) to standard output or, atomically, to FILE\n"
         "(-o, or --output). Reads nothing. The same KIND, COUNT and seed always give\n"
         "the same bytes. -o writes a new file or over a regular file, nothing else;\n"
         "-o - is standard output.\n",
         run_generate},
        {"export", "write a data file as CSV, or a diskette as SQLite",
         "usage: datalith-catalog export [DIR/]FILE [-o CSV]\n"
         "       datalith-catalog export DIR --sqlite FILE.db\n\n"
         "Reads the records of the data file FILE as the guides read them (the record\n"
         "count by their rule, a number ending at a blank) and writes them as CSV with\n"
         "a header row named after the fields, to standard output or, atomically, to\n"
         "CSV (-o, or --output; '-': standard output; -o writes a new file or over a\n"
         "regular file, nothing else). To a terminal, control bytes of the data are\n"
         "shown as \\xHH. 'import' turns it back. One record is held at a time.\n\n"
         "With --sqlite, reads every data file of the diskette in DIR and writes one\n"
         "SQLite database FILE.db (replaced atomically): a table per data file named\n"
         "after it, with the columns of the CSV header (part numbers TEXT, numbers\n"
         "REAL, the record's place in 'record'), the cross references as tables of\n"
         "their two part numbers, the guides' package names in 'packages' and the view\n"
         "'devices' (every device with its package name), the number texts that REAL\n"
         "would not give back in 'number_texts', and 'meta' naming the diskette and\n"
         "the tool's version. The database is written as the records are read, into\n"
         "the temporary file that then takes its place. 'import --sqlite' turns it\n"
         "back.\n",
         run_export},
        {"import", "turn CSV or SQLite back into data files",
         "usage: datalith-catalog import KIND [CSV] [-o FILE]\n"
         "       datalith-catalog import DIR --sqlite FILE.db\n\n"
         "Reads CSV in the layout that 'export' writes for the data file KIND (standard\n"
         "input when CSV is not given or is -; a UTF-8 byte-order mark before the\n"
         "header is taken) and writes the data file to standard output or,\n"
         "atomically, to FILE (-o, or --output): the record count, one record a line,\n"
         "CR LF line ends and the end-of-file byte, one row held at a time. Refuses\n"
         "every value the guides would not read back the same (a text with a double\n"
         "quote, CR, LF or 0x1A; a number field that is not one number or is beyond\n"
         "single precision), reporting each as CSV:LINE:COLUMN: error: and writing\n"
         "nothing. Exporting a data file and importing it again gives the same file.\n"
         "CSV is read only from a regular file or standard input, a row of at most\n"
         "1 MiB; -o as for export, and a FILE being changed by another command is\n"
         "waited for as 'add' waits.\n\n"
         "With --sqlite, reads a database that 'export --sqlite' wrote (and that may\n"
         "have been changed since) and writes every data file it holds into DIR,\n"
         "each atomically and none before all are written; values are refused as for\n"
         "CSV and then nothing is written. Only tables are read (a view or a missing\n"
         "column is refused), read-only, in place, one row at a time, and for at most\n"
         "a minute for each 100 MB. An unchanged database gives back the same files\n"
         "byte for byte.\n",
         run_import},
    };
    // The vector converts to a span over its own elements, with no entry copied; for the table as
    // it stands the span has 11 elements, [0] being check and [10] import. This relies on the
    // vector being static: with an automatic one the span would point at destroyed entries as soon
    // as the function returned.
    return all;
}

}  // namespace catalog
