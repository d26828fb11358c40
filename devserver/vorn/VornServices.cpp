/*
 * Binds the paths under "vorn/" to the objects that answer them. A request is a JSON object in
 * Base64 in the query parameter "p"; `answer` decodes it, passes it to the service bound to the
 * path, and sends the JSON that comes back.
 */
#include "devserver/vorn/VornServices.h"

#include "devserver/vorn/Accounts.h"
#include "devserver/vorn/ClassCatalogue.h"
#include "devserver/vorn/MaterialCatalogue.h"
#include "devserver/vorn/StrokeLibrary.h"
#include "devserver/vorn/Uploads.h"
#include "platform/core/Json.h"

namespace melvix::devserver {
namespace {

constexpr int BAD_REQUEST = 400;

using Service = std::function<QJsonObject(const QJsonObject& request, const WebRequest& raw)>;

WebReply answer(const Service& service, const WebRequest& raw) {
    const auto json =
        QByteArray::fromBase64Encoding(raw.parameter("p").toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // Bad Base64 and bad JSON both end as a value that is no object, so the one check below
    // catches either.
    const QJsonValue request = json ? parseJson(*json).valueOr({}) : QJsonValue();
    if (!request.isObject()) return {.body = "p is not the Base64 of a JSON object", .status = BAD_REQUEST};
    // The status stays 200 even when a service refuses; the reason is in the JSON alone.
    return {writeJson(service(request.toObject(), raw)), "application/json; charset=utf-8"};
}

template <class Owner>
Service serviceOf(Ref<Owner> owner, QJsonObject (Owner::*method)(const QJsonObject&)) {
    return [owner, method](const QJsonObject& request, const WebRequest&) { return (*owner.*method)(request); };
}

Service dictionaries(const QString& file) {
    return [file](const QJsonObject& request, const WebRequest&) {
        // Without the file or the key, the lookup gives no array, and the client gets the refusal.
        const QJsonValue table = readJsonFile(file)[request["tbname"].toString()];
        return table.isArray() ? QJsonObject{{"ret", "0"}, {"list", table}} : QJsonObject{{"ret", "没有这个字典"}};
    };
}

}  // namespace

void addVornServices(WebServer& web, const QString& contentFolder) {
    const auto route = [&web](const QString& path, Service service) {
        web.route("vorn/" + path, std::bind_front(answer, std::move(service)));
    };
    const QString data = contentFolder + "/vorn/";

    // The three user paths share one object, so what one of them changes in it the others see.
    const auto accounts = make<Accounts>(contentFolder + "/settings.json");
    route("User/Logon.aspx", serviceOf(accounts, &Accounts::logon));
    route("User/register.aspx", serviceOf(accounts, &Accounts::enrol));
    route("User/info.aspx", serviceOf(accounts, &Accounts::profile));
    route("Common/", dictionaries(data + "dictionaries.json"));
    route("HanziVector.aspx/", serviceOf(make<StrokeLibrary>(data + "strokes.json"), &StrokeLibrary::answer));
    route("Ketang/", serviceOf(make<ClassCatalogue>(data + "classes.json"), &ClassCatalogue::answer));
    route("MaterialList/", serviceOf(make<MaterialCatalogue>(data + "materials.json"), &MaterialCatalogue::answer));
    // Not through `serviceOf`, as the block comes beside the JSON, in a form field. Without that
    // field, as "create" may be sent, the lookup gives empty bytes.
    route("Fileupload/",
          [uploads = make<Uploads>(contentFolder + "/web/userpath")](const auto& request, const auto& raw) {
              return uploads->answer(request, raw.form["Filedata"].bytes);
          });
}

}  // namespace melvix::devserver
