#pragma once
// The vsthost tool's commands. Each takes the arguments after its name and returns the exit code.

#include <string>
#include <vector>

namespace vsthost
{

using Arguments = std::vector<std::string>;

int RunInfo(const Arguments& args);
int RunRender(const Arguments& args);
int RunEditor(const Arguments& args);

} // namespace vsthost
