#pragma once

#include <QMap>
#include <QStringList>

#include "platform/core/Result.h"

namespace melvix::render {

/// What follows the command's name: one file, and options.
class Arguments {
public:
    /// `usage` says which options there are: "--name VALUE" must be given, "[--name VALUE]" may be, "[--name]" is a
    /// switch.
    static Result<Arguments> parse(const QStringList& words, const QString& usage);

    const QString& file() const { return _file; }
    /// Options are named without their dashes.
    bool has(const QString& option) const { return _options.contains(option); }
    QString text(const QString& option) const { return _options.value(option); }
    /// Both fail for anything but a finite number of their kind.
    Result<double> number(const QString& option) const;
    Result<int> wholeNumber(const QString& option) const;

private:
    QString _file;
    QMap<QString, QString> _options;
};

}  // namespace melvix::render
