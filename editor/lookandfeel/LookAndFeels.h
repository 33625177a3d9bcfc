#pragma once

// Every look-and-feel class of the plug-in window and the export window.
#include "AfxLookAndFeel.h"
#include "ExportButtonLookAndFeel.h"
#include "LookAndFeelAlgo.h"
#include "LookAndFeelExport.h"
#include "MonoLookAndFeel.h"
#include "PresetLookAndFeel.h"
#include "SliderLookAndFeelM.h"
#include "SliderLookAndFeelS.h"
