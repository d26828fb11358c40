#pragma once

// Every widget that a layout file can hold.

#include "panelkit_old/VxBitmap.h"
#include "panelkit_old/VxButtonGroup.h"
#include "panelkit_old/VxHBox.h"
#include "panelkit_old/VxImageBox.h"
#include "panelkit_old/VxMirrorBox.h"
#include "panelkit_old/VxMirrorLoop.h"
#include "panelkit_old/VxRadioBtn.h"
#include "panelkit_old/VxSelecter.h"
#include "panelkit_old/VxTable.h"
#include "panelkit_old/VxText.h"
#include "panelkit_old/VxVBox.h"
#include "panelkit_old/VxWindow.h"
