// The page upload as the designer's worker runs it, in a process of its own for scripts/bench:
// the pages of an upload list posted one after the other as multipart forms, then the final
// question to the server. Usage: jorv_bench_upload <list.json> where the JSON names "folder",
// "controller" (https address), "dtd", "ocsid", "ca_file", "reply" (the upload-control reply as the
// server sent it) and "entries" (uplid, uplurl, filename).
// Prints the seconds the upload took and the server's final answer.
#include "ordering/upload/PageUploadJob.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

#include <cstdio>

namespace {

class NoSteps final : public ordering::IUploadSteps {
    void uploadListNotGiven() override {}
    void uploadStarted(int) override {}
    void pageStarted(const QString&) override {}
    void StartUploadTimer(const QStringList&) override {}
    void showPreview(const QImage&) override {}
    void stopUploadTimer() override {}
    void pageFinished() override {}
    void pagesUploaded(int) override {}
    void showUploadConfirmation(int) override {}
    void returnToTerms() override {}
    void uploadEnded() override {}
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: jorv_bench_upload <list.json>\n");
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly))
        return 2;
    const QJsonObject list = QJsonDocument::fromJson(file.readAll()).object();

    ordering::PageUploadSetup setup;
    setup.exportFolder = list.value("folder").toString();
    setup.listReply = list.value("reply").toString().toUtf8();
    for (const QJsonValue& value : list.value("entries").toArray())
        setup.declaredFiles << value.toObject().value("filename").toString();
    setup.orderOption = 4;
    setup.settings.extraCertificates = list.value("ca_file").toString();
    setup.controllerUrl = list.value("controller").toString();
    setup.session.strOCSID = list.value("ocsid").toString();
    setup.session.strDtdURL = list.value("dtd").toString();
    NoSteps steps;
    setup.steps = &steps;

    ordering::PageUploadJob job(std::move(setup));
    QElapsedTimer clock;
    clock.start();
    QThread* thread = QThread::create([&job] { job.uploadFileProcess(); });
    thread->start();
    thread->wait();
    delete thread;
    std::printf("%.3f\n", double(clock.nsecsElapsed()) / 1e9);
    return job.running() ? 1 : 0;
}
