#pragma once
#include <string>

#include "common/simulator.h"
#include "conversion/converted_plan.h"

namespace korvalin {

class FileSystem;

// Converts an iFly plan for `sim` with the airports of that simulator's table in
// `dataFolder`, into the plan format the simulator loads, its fixes matched to those of
// the simulator's fix table there (ConversionReportLines tells the pilot). Nothing is
// written on failure.
ConversionReport ConvertPlanWithTable(FileSystem& fs, Sim sim, const std::string& dataFolder,
                                      const std::string& planPath, const std::string& plnPath);
// Makes the folder of a proposed PLN when it is missing and its parent is there: a
// simulator's planner folder does not exist until the simulator first starts. Only one
// level is made, so a path that is wrong further up still fails when written.
void MakePlnFolder(FileSystem& fs, const std::string& plnPath);
// The same conversion up to the PLN's lines, written by the caller or, in a dry run, not.
ConvertedPlan ConvertPlanToLines(FileSystem& fs, Sim sim, const std::string& dataFolder, const std::string& planPath);
// Whether the simulator's table is in the data folder for a conversion to use; always,
// for a simulator whose plans need none.
bool HasTable(FileSystem& fs, Sim sim, const std::string& dataFolder);

}  // namespace korvalin
