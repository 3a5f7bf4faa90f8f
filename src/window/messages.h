#pragma once
// The window's own texts, word for word as pilots know them.

namespace korvalin {

// Six seconds: a plain message starts this countdown and the next one restarts it, while an error
// stays until the pilot acts.
constexpr int kStatusMilliseconds = 6000;

inline constexpr char kReady[] = "Ready";
inline constexpr char kNoSkins[] = "No skins available";
inline constexpr char kCopyrightPrefix[] = "Korvalin v";
inline constexpr char kByline[] = ", by the Korvalin developers";

inline constexpr char kNoAircraft[] = "You have not selected the aircraft";
inline constexpr char kNeedTable[] =
    "Before Flightplan converting it is necessary to create an airports' database in tab 'Setting'.";
inline constexpr char kConverted[] = "Flightplan is converted successfully!";
inline constexpr char kWillOverwrite[] =
    "The file with the chosen name already exists and will be overwritten when converting";
inline constexpr char kSimRunning[] =
    "The running Simulator is detected. Please, close it first prior to create airports' database.";
inline constexpr char kBuilt[] = "Airports' database is created successfully.";
inline constexpr char kBuildFailed[] = "Airports' database is failed. Please, check all necessary paths.";

inline constexpr char kRootsMissing[] =
    "The program could not find in the Registry a path to the root folder of FS9 or FSX (or both).\r\n"
    "Please, in the following window[s] specify a path to your version (see the caption in that window) of "
    "the Simulator.";
// Shown once per cancelled folder dialog, so twice when both are cancelled.
inline constexpr char kRootNotGiven[] =
    "You have not specified the necessary path.\r\nYou can do it later in tab 'Settings'";

}  // namespace korvalin
