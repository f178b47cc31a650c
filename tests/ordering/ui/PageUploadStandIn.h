// What the page upload does with the local order server, for the tests of the steps around it:
// the server's list of missing pages, each posted as its form, and the final "53".
#pragma once

#include "LocalOrderServer.h"
#include "TestFiles.h"

#include "ordering/requests/OrderRequests.h"
#include "ordering/transport/OrderServerClient.h"

#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

namespace jorv::test {

// Every value of an element of the reply, in order.
inline QStringList elementValues(const QString& reply, const QString& tag)
{
    QStringList values;
    const QRegularExpression element("<" + tag + ">([^<]*)</" + tag + ">");
    for (auto it = element.globalMatch(reply); it.hasNext();)
        values << it.next().captured(1);
    return values;
}

// True when the server took every page of the export folder it asked for and answered "53".
inline bool uploadPagesAsTheUploadWould(ordering::OrderServerClient& client,
                                        LocalOrderServer& server, const QString& exportFolder)
{
    using ordering::OrderServerClient;
    const ordering::OrderRequests requests(client.requestSession());
    const OrderServerClient::ServerReply list = client.sendRequest(requests.getUploadCtrlRequest());
    if (!list.ok())
        return false;
    const QStringList addresses = elementValues(list.text, "uplurl");
    const QStringList ids = elementValues(list.text, "uplid");
    const QStringList names = elementValues(list.text, "filename");
    if (addresses.isEmpty() || addresses.size() != ids.size() || ids.size() != names.size())
        return false;
    const QByteArray boundary = "pageuploadstandinboundary";
    for (qsizetype i = 0; i < ids.size(); ++i) {
        const QByteArray body = "--" + boundary
            + "\r\nContent-Disposition: form-data; name=\"uplid\"\r\n\r\n" + ids[i].toUtf8()
            + "\r\n--" + boundary + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\""
            + names[i].toUtf8() + "\"\r\n\r\n" + readAll(exportFolder + "/" + names[i]) + "\r\n--"
            + boundary + "--\r\n";
        const LocalOrderServer::Answer answer = server.post(
            QUrl(addresses[i]).path(), body, "multipart/form-data; boundary=" + boundary);
        if (answer.status != 200 || !answer.body.contains("<errorcode>0</errorcode>"))
            return false;
    }
    const OrderServerClient::ServerReply done = client.sendRequest(requests.getUploadCtrlRequest());
    return done.ok()
        && OrderServerClient::readXML(done.text, QStringLiteral("errorcode")).value_or(QString())
        == u"53";
}

} // namespace jorv::test
