// A small diskette for the catalogue tool's tests: a few devices of each
// guide, every file present, nothing wrong in it.
#pragma once

#include <string>

#include "temp_dir.hpp"

namespace catalog_test {

/// A FET and DYNAVOLT diskette whose files hold nothing wrong.
inline void write_clean_diskette(const test_support::TempDir& dir) {
    dir.write("DATAMP",
              "2\r\n\"2N4416\",5,-0.1,6,4500,15,2,32,1.15\r\n\"KVF1001\",7,-0.5,2.5,20000,30,-1,1,1.35\r\n");
    for (const char* name : {"DATSWT", "DATCR", "DATDD", "DATDMP", "DATOMX", "DATVCR"})
        dir.write(name, "0\r\n");
    dir.write("CHECK", "2\r\n\"2N4416\",\"2SK19\"\r\n\"2N4416\",\"2SK49\"\r\n");
    dir.write("DATA1", "1\r\n\"DVT8N06\",2,60,40,8,0.3,2,10,0.85\r\n");
    dir.write("DATA2", "1\r\n\"DVT8N06\",2,60,40,8,0.3,2,10,0.85\r\n");
    for (const char* name : {"DATA3", "DATA4", "DATA5", "DATA6", "DATA7", "DATA8"})
        dir.write(name, "0\r\n");
    dir.write("XREF", "1\r\n\"XPF111\",\"DVT8N06\"\r\n");
    std::string picture("\xFD\x00\xB8\x00\x00\x00\x40", 7);
    picture.resize(7 + 16384, '\x55');
    dir.write("SCRN1", picture);
}

}  // namespace catalog_test
