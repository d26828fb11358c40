#include "net/sdk/services/ServiceFileDownload.h"

#include <QUrlQuery>

#include "net/sdk/SdkSettings.h"
#include "platform/core/UncaughtErrors.h"
#include "platform/io/Fetch.h"

namespace melvix::net {
namespace {

QString resourceTypeOf(const QString& dataFormat) {
    if (dataFormat.isNull()) return ResourceTypes::TYPE_SWF;
    return dataFormat == DownloadinfoData::FORMAT_BINARY ? "" : ResourceTypes::TYPE_STRING;
}

QMap<QString, QString> variablesOf(QString text) {
    QMap<QString, QString> variables;
    for (const auto& [name, value] : QUrlQuery(text.replace('+', ' ')).queryItems(QUrl::FullyDecoded)) {
        variables[name] = value;
    }
    return variables;
}

}  // namespace

void ServiceFileDownload::load(const Ref<DownloadinfoData>& data, const Back<DownloadinfoBack>& back) {
    if (!data) return;
    if (data->urlPath.isEmpty()) data->urlPath = SdkSettings::getPath(data->uid, data->path);
    if (data->dataFormat.isEmpty() && !data->dataFormat.isNull()) data->dataFormat = DownloadinfoData::FORMAT_TEXT;
    _loads.push_back({*data, back});
    if (_loads.size() == 1) startFirst();
}

void ServiceFileDownload::startFirst() {
    const DownloadinfoData& data = _loads.front().data;
    Fetch::start(this, data.urlPath, [this, type = resourceTypeOf(data.dataFormat)](const Result<QByteArray>& body) {
        if (!body) return finishFirst(body.failure());
        _decoder.decode(*body, type, std::bind_front(&ServiceFileDownload::finishFirst, this));
    });
}

void ServiceFileDownload::finishFirst(const Result<Resource>& resource) {
    const Load& load = _loads.front();
    const DownloadinfoData& data = load.data;
    DownloadinfoBack record{data.uid, data.path, data.urlPath, {resource.valueOr({})}, resource.error()};
    if (data.dataFormat == DownloadinfoData::FORMAT_VARIABLES) {
        record.loader.variables = variablesOf(record.loader.data.text());
    }
    runProtected([&] { load.back({make<DownloadinfoBack>(std::move(record))}); });

    _loads.pop_front();
    if (!_loads.empty()) startFirst();
}

}  // namespace melvix::net
