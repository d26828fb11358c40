/*
 * Brings a picture or animation from a file onto the page, together with its record. A request
 * stamps a pending record and notes the place, a dialog or a given path names the file, and the
 * load checks the size before it decodes. What has loaded becomes an image for fingers on touch,
 * or else an editor with handles; an animation gets an editor that only moves. The place noted
 * last and the editor made current last are shared by these steps.
 */
#include "recorder/pictures/PictureTool.h"

#include <QDir>

#include "lesson/props/SWFContainer.h"
#include "platform/io/Files.h"
#include "platform/io/Urls.h"
#include "platform/movie/GifPlayer.h"
#include "recorder/pictures/Image.h"

namespace melvix::recorder {
namespace {

constexpr QPoint ANIMATION_PLACE(100, 100);
constexpr uint32_t OPAQUE_BLACK = 0xFF000000;

QString root() {
    return QDir::cleanPath(installedRoot());
}

// Relative paths count from root() and absolute ones stay. Cleaning resolves each ".." in the
// middle, so that isInsideRoot can judge by the text alone; the slash it adds keeps D:/app2 from
// passing for D:/app.
QString resolved(const QString& path) {
    return QDir::cleanPath(QDir(root()).absoluteFilePath(QString(path).replace(u'\\', u'/')));
}

bool isInsideRoot(const QString& path) {
    return path.startsWith(root() + u'/');
}

/// That of an animation keeps its leading slash.
QString recordedName(const QString& path, uint32_t code) {
    // With root D:/app, the file D:/app/pic/a.png is recorded as pic/a.png for a picture and as
    // /pic/a.png for an animation. A file on another drive, such as E:/a.png, keeps its whole
    // path.
    const QString name = path.sliced(isInsideRoot(path) ? root().size() : 0).replace(u'\\', u'/');
    return code == MouseAction::ACTION_IMG && name.startsWith(u'/') ? name.sliced(1) : name;
}

void reportUnreadable(const MouseAction& record) {
    report(record.action == MouseAction::ACTION_IMG ? "无法打开图片文件" : "无法打开动画文件");
}

/// A picture that is reduced for an editor has a tighter limit than one that is only decoded.
bool isTooLarge(const ContentInfo& info, bool forEditor) {
    const auto [width, height] = std::pair(info.size.width(), info.size.height());
    if (!info.isPicture()) return false;
    if (!limits::fitsPicture(width, height)) return true;
    return forEditor && info.type != ContentType::Gif && std::max(width, height) > MouseAction::MAX_IMAGE_SIZE;
}

// The tighter side decides, and the 1 keeps small pictures from growing: one that is twice
// MAX_IMAGE_W wide and within MAX_IMAGE_H gives 0.5.
double reductionOf(const BitmapData& pixels) {
    return std::min(
        {1.0, double(MouseAction::MAX_IMAGE_W) / pixels.width(), double(MouseAction::MAX_IMAGE_H) / pixels.height()});
}

Ref<Sprite> centredPicture(Ref<BitmapData> pixels, double reduction) {
    if (reduction < 1) {
        // A strip 1 pixel high, reduced by 0.3, would otherwise come to a height of 0.
        const auto side = [reduction](int length) { return std::max(1, wholePart(length * reduction)); };
        const auto reduced = make<BitmapData>(side(pixels->width()), side(pixels->height()), OPAQUE_BLACK);
        reduced->draw(*pixels, QTransform::fromScale(reduction, reduction), true);
        pixels = reduced;
    }
    auto holder = make<Sprite>();
    holder->emplaceChild<Bitmap>(pixels)->setPosition(-pixels->width() / 2.0, -pixels->height() / 2.0);
    return holder;
}

}  // namespace

Ref<MouseAction> PictureTool::prepare(uint32_t code) {
    if (RecorderSettings::workMode != code || !_recording.clock()) return nullptr;
    const QPoint place = code == MouseAction::ACTION_CARTOON
                             ? ANIMATION_PLACE
                             : wholePart(_surfaces.realContainer().globalToLocal(_surfaces.pointer()));
    std::tie(_lastMousex, _lastMousey) = std::pair(place.x(), place.y());
    auto record = _recording.prepare(code);
    // For an animation only the first two numbers change later; a picture's path grows to five
    // once writePath runs.
    record->mousePath = {place.x(), place.y(), 0, 1};
    _recording.setPending(record);
    return record;
}

void PictureTool::choosePicture(const QString& folder) {
    if (const auto record = prepare(MouseAction::ACTION_IMG)) choose(record, {"图像", "*.jpg;*.png"}, resolved(folder));
}

void PictureTool::chooseAnimation() {
    if (const auto record = prepare(MouseAction::ACTION_CARTOON)) choose(record, {"动漫", "*.swf"}, root());
}

void PictureTool::choose(const Ref<MouseAction>& record, const FileFilter& filter, const QString& folder) {
    const FileDialog dialog{.title = "请选择一个图像文件", .folder = folder, .filters = {filter}};
    dialog.show(this, [this, record](const QString& path) {
        if (path.isEmpty()) {
            // Without a file nothing is loaded and the tool gives up its mode, so prepare refuses
            // until that is set again.
            RecorderSettings::workMode = RecorderSettings::ACTION_AUTO;
            return;
        }
        record->content = recordedName(path, record->action);
        load(record, path);
    });
}

void PictureTool::openPicture(const QString& path) {
    const auto record = prepare(MouseAction::ACTION_IMG);
    if (!record) return;
    record->content = path;
    // The record keeps the path as it was given, while the file is read from the resolved one, and
    // only below root: ../a.png is reported, not loaded. A path picked in the dialog is not held
    // to this.
    isInsideRoot(resolved(path)) ? load(record, resolved(path)) : reportUnreadable(*record);
}

void PictureTool::load(const Ref<MouseAction>& record, const QString& path) {
    const QByteArray bytes = readFile(path).valueOr({});
    const auto info = ContentInfo::of(bytes);
    if (!info) return reportUnreadable(*record);
    const bool isAnimation = record->action == MouseAction::ACTION_CARTOON;
    const bool touch = _fields.isTouch && !isAnimation;
    if (isTooLarge(*info, !touch)) return report("图片尺寸过大，无法处理");

    const bool moving = info->type == ContentType::Gif;
    // The list owns the loader while it works. The handler captures the bare pointer, since a
    // reference stored in the loader's own handler would keep it alive for good.
    ContentLoader* loader = _loading.emplace_back(touch && !moving ? make<ContentLoader>() : make<GifPlayer>()).get();
    const auto ended = [=, this](const Event& event) {
        // Holds the loader past its removal from the list, which could otherwise destroy it in the
        // middle of its own event.
        const auto loaded = refOf(loader);
        std::erase(_loading, loaded);
        loaded->off(this);
        if (event.type() != Event::COMPLETE) return reportUnreadable(*record);
        if (isAnimation) return showAnimation(record, loaded);
        ++_fields.imageID;
        touch ? showTouchPicture(record, moving ? loaded : loaded->content(), moving)
              : showDesktopPicture(record, loaded, bytes);
    };
    // Both outcomes are hooked up before the bytes go in, so one that is raised during loadBytes
    // is not missed.
    loader->on(Event::COMPLETE, this, ended);
    loader->on(ErrorEvent::IO_ERROR, this, ended);
    loader->loadBytes(bytes);
}

void PictureTool::showTouchPicture(const Ref<MouseAction>& record, const Ref<DisplayObject>& picture, bool moving) {
    const auto image = make<Image>(true);
    image->setName(QString::number(_fields.imageID));
    image->setDisplayer(picture);
    if (moving) picture->setPosition(0, 0);  // a moving GIF replays from its top-left corner, so it shows so
    // Comes before setAction, which copies the place into the record.
    image->setPosition(_lastMousex, _lastMousey);
    image->setAction(record);
    _recording.add(record);
    _surfaces.page()->addChild(image);
    RecorderSettings::workMode = MouseAction::ACTION_MOVE;
}

void PictureTool::showDesktopPicture(const Ref<MouseAction>& record, const Ref<ContentLoader>& loader,
                                     const QByteArray& bytes) {
    const auto editor = make<ImgEditor>();
    editor->setName(QString::number(_fields.imageID));
    // Set before the editor reaches the stage, where startEdit would otherwise fall back on its
    // default bounds.
    editor->setBounds(QRectF(0, 0, _fields.realStageWidth, _fields.realStageHeight));
    // A still picture is shown reduced, and the editor learns the factor so that the record still
    // counts from the file's size. A GIF is shown by its own player. Content without a bitmap also
    // has its file bytes written into the record.
    if (const auto pixels = loader->bitmapData(); pixels && loader->info().type != ContentType::Gif) {
        editor->setReduction(reductionOf(*pixels));
        editor->setDisplayer(centredPicture(pixels, reductionOf(*pixels)));
    } else {
        editor->setDisplayer(loader);
        if (!pixels) record->writeBytes(bytes);
    }
    placeEditor(editor, record);
    editor->setAction(record);
}

void PictureTool::showAnimation(const Ref<MouseAction>& record, const Ref<ContentLoader>& loader) {
    const auto frame = make<lesson::SWFContainer>(loader->info().size.width(), loader->info().size.height());
    frame->setSwf(loader);
    const auto editor = make<ImgEditor>();
    // Has to precede setAction, which would otherwise write turn and scale over the rest of the
    // path.
    editor->movesOnly();
    editor->setDisplayer(frame);
    placeEditor(editor, record);
    editor->setAction(record);
}

void PictureTool::placeEditor(const Ref<ImgEditor>& editor, const Ref<MouseAction>& record) {
    makeCurrent(editor);
    editor->setPosition(_lastMousex, _lastMousey);
    _recording.add(record);
    _surfaces.page()->addChild(editor);
}

// The former editor is known only weakly, so one that has been freed meanwhile is passed over.
void PictureTool::makeCurrent(const Ref<ImgEditor>& editor) {
    if (const auto former = std::exchange(_nowEditDisplayer, editor).lock()) former->stopEdit();
}

Ref<ImgEditor> PictureTool::editorAt(QPointF stagePoint) const {
    for (const auto& child : _surfaces.page()->children()) {
        if (auto editor = as<ImgEditor>(child); editor && editor->hitTestPoint(stagePoint, true)) return editor;
    }
    return nullptr;
}

Ref<MouseAction> PictureTool::pendingRecord() const {
    const auto picture = _recording.pending(MouseAction::ACTION_IMG);
    return picture ? picture : _recording.pending(MouseAction::ACTION_CARTOON);
}

// An editor that has a record keeps it, and the press only brings that up to date; one whose
// editing has ended ignores the press.
void PictureTool::pressForPicture(QPointF stagePoint) const {
    if (const auto editor = editorAt(stagePoint)) editor->setAction(pendingRecord());
}

void PictureTool::pressForAnimation(QPointF stagePoint) {
    const auto editor = _surfaces.isOutside(stagePoint) ? nullptr : editorAt(stagePoint);
    if (!editor) return;
    makeCurrent(editor);
    editor->setAction(pendingRecord());
}

}  // namespace melvix::recorder
