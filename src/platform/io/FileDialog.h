#pragma once

#include <QString>

#include <vector>

#include "platform/core/Object.h"

namespace melvix::platform {

struct FileFilter {
    QString description;
    QString patterns;  ///< "*.jpg;*.png"
};

/// A question to the user for a file or a folder.
///
///     FileDialog{.title = "...", .filters = {{"图像", "*.png"}}}.show(this, [this](const QString& path) { ... });
struct FileDialog {
    enum class Kind { Open, Save, Folder, Photo };

    /// The absolute path, or an empty text when the user declined.
    using Chosen = std::function<void(const QString& path)>;
    using Presenter = std::function<void(const FileDialog&, Chosen)>;

    /// Returns at once. `chosen` is called once and later, unless `owner` has ended.
    void show(const Object* owner, Chosen chosen) const;

    /// For tests: takes the place of the dialogs, until an empty one is set.
    static void setPresenter(Presenter presenter);

    Kind kind = Kind::Open;
    QString title;
    QString folder;        ///< where it starts; the user's pictures, downloads or home when empty
    QString proposedName;  ///< for `Save`; it may come from outside, and any folders in it are dropped
    std::vector<FileFilter> filters;
};

}  // namespace melvix::platform
