#pragma once
// Where a bystander appears.
#include "gameplay/AgentSpawnPoint.h"

class NPCSpawnPoint : public AgentSpawnPoint {};
