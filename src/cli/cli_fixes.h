#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "common/simulator.h"

namespace korvalin {

class FileSystem;

// `lookup --fix IDENT...`: each fix of each ident in the fix table of `sim` in
// `dataFolder`, a line each: the ident, kind, region, latitude and longitude, airport (a
// terminal fix's) and the area or package it came from. 1 when an ident has no fix;
// a simulator without a fix table of its own, or whose table is not built, throws.
int LookUpFixes(FileSystem& fs, Sim sim, const std::string& dataFolder, const std::vector<std::string>& idents,
                std::ostream& out);
// `dump-db --fixes`: every fix of the table, in the table's order (by ident), as above.
int DumpFixes(FileSystem& fs, Sim sim, const std::string& dataFolder, std::ostream& out);

}  // namespace korvalin
