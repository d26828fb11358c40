#pragma once

// Every widget that a layout file can hold.

#include "panelkit/VxBitmap.h"
#include "panelkit/VxBitmapNumber.h"
#include "panelkit/VxButtonGroup.h"
#include "panelkit/VxFrameMovie.h"
#include "panelkit/VxHBox.h"
#include "panelkit/VxImageBox.h"
#include "panelkit/VxMirrorBox.h"
#include "panelkit/VxMirrorLoop.h"
#include "panelkit/VxRadioBtn.h"
#include "panelkit/VxSelecter.h"
#include "panelkit/VxShape.h"
#include "panelkit/VxTable.h"
#include "panelkit/VxText.h"
#include "panelkit/VxVBox.h"
#include "panelkit/VxWindow.h"
