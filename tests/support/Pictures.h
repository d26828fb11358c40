#pragma once

#include <gtest/gtest.h>

#include <QImage>

#include "platform/core/Basics.h"

namespace melvix::test {

/// Two pictures match when they are of one size and fewer than `share` of their pixels differ by more than
/// `tolerance` in any channel. When they do not, both are written to build/test-output under the test's name.
testing::AssertionResult picturesMatch(const QImage& actual, const QImage& expected, double share = 0.005,
                                       int tolerance = 48);

testing::AssertionResult colorsMatch(Rgb actual, Rgb expected, int tolerance = 8);

/// A PNG file of one colour.
QByteArray plainPng(Rgb color, QSize size = {460, 300});

/// How many pixels of `area` (all of them, when it is null) are within `tolerance` of `color`.
int countPixels(const QImage& picture, Rgb color, QRect area = {}, int tolerance = 48);

}  // namespace melvix::test
