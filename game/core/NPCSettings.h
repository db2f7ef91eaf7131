#pragma once
// A kind of bystander: an agent record of its own kind, so that bystanders are told apart from guards in the data.
#include "core/AgentSettings.h"

class NPCSettings : public AgentSettings {};
