/*
 * Builds the strip of buttons from a table, lights the one pressed and hands its `ID` to the
 * callback. Once the bar is on the stage, a one-shot timer slides it off to the left, and a
 * pointer move that counts slides it back and starts the timer afresh.
 */
#include "classroom/control/ToolBar.h"

#include "classroom/tools/ToolCodes.h"
#include "lesson/file/ActionCodes.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/display/Animated.h"
#include "platform/display/Stage.h"
#include "shell/controls/OPT.h"

namespace melvix::classroom {
namespace {

using lesson::ActionCodes;

// The order here is the order down the strip. The last row is set apart by `LAST_GAP`, so a new
// tool belongs above it.
const shell::OPT::IconRow BUTTONS[] = {
    {9, "笔迹", "点击本按钮可以显示或者关闭笔迹", ActionCodes::ACTION_NONE},
    {200, "教杆", "点击本按钮可以使用教杆工具", ActionCodes::ACTION_GUN},
    {0, "粉笔", "点击本按钮可以绘制任意线条", ActionCodes::ACTION_DRAW},
    {5, "直线", "点击本按钮可以绘制一条直线", ActionCodes::ACTION_LINE},
    {17, "虚线", "点击本按钮可以绘制一条虚线", ToolCodes::TOOL_CLINE},
    {18, "箭头", "点击本按钮可以绘制一条带箭头的直线", ToolCodes::TOOL_ALINE},
    {20, "波浪线", "点击本按钮可以绘制一条波浪线", ToolCodes::TOOL_WLINE},
    {19, "双直线", "点击本按钮可以绘制一条双直线", ToolCodes::TOOL_DLINE},
    {4, "矩形", "点击本按钮可以绘制一个矩形线框", ActionCodes::ACTION_RECT},
    {14, "椭圆", "点击本按钮可以绘制一个椭圆形线框", ActionCodes::ACTION_CIRCULAR},
    {23, "文字", "点击本按钮可以插入一段文字", ActionCodes::ACTION_TEXT},
    {24, "颜色", "点击本按钮可以调整默认的线条颜色和粗细", ActionCodes::ACTION_COLOR_BOARD},
    {25, "视频", "点击本按钮可以开启摄像头（只有在被允许发言的状态下才会直播）", ActionCodes::ACTION_START_RVIDEO},
    {215, "分享文件", "点击本按钮可以分享图片和文档（只有在被允许发言的状态下才能分享）", ToolCodes::TOOL_SHAREFILE},
    {216, "文件列表", "点击本按钮可以查看所有的分享图片和文档", ToolCodes::TOOL_FILELIST},
    {10, "离开教室", "点击本按钮可以结束当前的播放并返回主界面。", ActionCodes::ACTION_CANCLE},
};

constexpr double MARGIN = 5;
constexpr double TOUCH_PITCH = 36;
constexpr double DESKTOP_PITCH = 22;
constexpr double LAST_GAP = 10;
constexpr double STRIP_WIDTH = 26;
constexpr Rgb STRIP_COLOR = 0xEDEDED;

constexpr int HIDE_AFTER_MS = 5000;
// Must stay below `HIDE_AFTER_MS`. With the last counted move at 0, moves before 4000 ms are
// ignored and the next one restarts the timer ahead of the hiding at 5000, so the bar stays while
// the pointer keeps moving.
constexpr int MOVES_IGNORED_MS = HIDE_AFTER_MS - 1000;
constexpr double HIDDEN_X = -50;
constexpr double SLIDE_SECONDS = 0.5;

}  // namespace

ToolBar::ToolBar(bool isTouch, net::Callback<uint32_t> pressed)
    : _pressed(std::move(pressed)), _isTouch(isTouch), _autoHide(HIDE_AFTER_MS, 1) {
    setName("uiContent");
    for (const auto& row : BUTTONS) {
        const auto icon = shell::OPT::configIcon(row, {this, &ToolBar::press}, isTouch ? "touch" : "record");
        // The button is not in the list yet, so the size is its index: the third sits at 5 + 2 *
        // 36 = 77 on touch and at 5 + 2 * 22 = 49 on the desktop.
        icon->setPosition(MARGIN, MARGIN + double(_buttons.size()) * (isTouch ? TOUCH_PITCH : DESKTOP_PITCH));
        _buttons.push_back(_strip->addChild(icon));
    }
    _buttons.back()->setY(_buttons.back()->y() + LAST_GAP);

    // A click reaches the button first and then ends at the strip, so neither buttons nor the gaps
    // between them pass it on to what holds the bar.
    _strip->on(MouseEvent::CLICK, this, [](Event& click) { click.stopPropagation(); });
    _autoHide.on(Timer::TIMER_COMPLETE, this, [this] { slideTo(HIDDEN_X, 0); });
    // `stage()` is needed for the listener and for the height of the strip, so both wait until the
    // bar has been added.
    on(Event::ADDED_TO_STAGE, this, &ToolBar::arrived);
}

void ToolBar::arrived() {
    if (!_isTouch) {
        _strip->graphics().clear().beginFill(STRIP_COLOR).drawRect(0, 0, STRIP_WIDTH, stage()->stageHeight()).endFill();
    }
    stage()->on(MouseEvent::MOUSE_MOVE, this, &ToolBar::pointerMoved);
    _autoHide.start();
}

void ToolBar::press(shell::Icon& icon) {
    for (const auto& button : _buttons) button->setLight(button.get() == &icon);
    // Last, after the lights are set: nothing here touches the bar once the callback has run.
    _pressed(icon.ID);
}

void ToolBar::pointerMoved() {
    if (Clock::now() - _lastMove < MOVES_IGNORED_MS) return;
    _lastMove = Clock::now();
    debugLog("OPTPlayOnline", "检测到鼠标动作，显示工具栏");
    slideTo(0, 1);
    _autoHide.restart();
}

void ToolBar::slideTo(double x, double alpha) {
    Tween::start(this, SLIDE_SECONDS).to(animated::x, x).to(animated::alpha, alpha);
}

void ToolBar::dispose() {
    cancelCallbacks();
    _autoHide.reset();
    // The list is emptied before its buttons are disposed of, so a second call finds none.
    for (const auto& button : std::exchange(_buttons, {})) button->dispose();
    removeFromParent();
}

}  // namespace melvix::classroom
