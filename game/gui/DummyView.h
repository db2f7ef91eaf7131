#pragma once
// A placeholder view for scene data where a view must exist.
#include "gui/View.h"

class DummyView : public View {};
