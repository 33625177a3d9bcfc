#pragma once

// An engine header that reaches up to the engine front: the layer check must name it.
#include "front/Manager.h"
#include "dsp/Kernel.h"
