// The autopilot's console command: `autopark [within SECONDS]` drives the active car into its spot
// through the driving controls and fails the script when it does not park in time.
#pragma once

class CommandTable;

void RegisterAutopilotCommands(CommandTable& table);
