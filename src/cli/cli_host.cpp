/*
 * Gives hosts that read no outside prefix a default: a usage error.
 */
#include "cli/cli_host.h"

#include "cli/arguments.h"
#include "workflow/texts.h"

namespace korvalin {

void CliHost::SetWinePrefix(const std::string&) { ThrowUsage(kWinePrefixNotHere); }

}  // namespace korvalin
