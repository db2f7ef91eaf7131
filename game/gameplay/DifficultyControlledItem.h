#pragma once
// Switches its object on only for the difficulties in its range (more guards and cameras on Hard, none on Practice).
#include "core/BaseBehaviour.h"
#include "core/EDifficulty.h"

struct DifficultySettings;

class DifficultyControlledItem : public BaseBehaviour {
public:
    void SetDifficulty(const DifficultySettings* difficulty);
    void Fields(engine::FieldVisitor& v) override;

private:
    EDifficulty m_MinDifficulty = EDifficulty::Practice;
    EDifficulty m_MaxDifficulty = EDifficulty::Hard;
};
