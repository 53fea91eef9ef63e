#pragma once

#include "exampad/exam/remote/RemoteResults.h"
#include "exampad/exam/remote/RemoteScoring.h"

#include <QObject>

#include <functional>

// The two windows' remote-scoring runs as plain objects: the window builds
// one over its RemoteScoring and question table and gives it hooks for what
// only the window can show.
namespace exampad::remote {

// The exam window: questions 21, 22 and 23 one after the other, then the
// report after remote scoring.
class ExamRemoteRun : public QObject
{
    Q_OBJECT
public:
    struct Hooks
    {
        std::function<void()> waiting; // an upload is stored: LblState shows ExamWaitingText
        std::function<void()> failed;  // an upload failed (its box was shown): Text1 comes back
        std::function<void()> report;  // question 23 has its result: yuanTongJI
    };
    ExamRemoteRun(RemoteScoring &scoring, QuestionTable &table, Hooks hooks, QObject *parent = nullptr);

    // The start after the window's confirmations: SerPingNo 21 and its
    // upload. Ignored while an upload is running.
    bool start();
    // Uploads question SerPingNo.
    void YuanPing();
    int SerPingNo() const { return m_question; }

private:
    void uploaded(RemoteScoring::UploadResult result);
    void polled(const PollResult &result);

    RemoteScoring &m_scoring;
    QuestionTable &m_table;
    Hooks m_hooks;
    int m_question = 0;
};

// The operation window in unit practice: one question, its score, and the
// item's result letter.
class PracticeRemoteRun : public QObject
{
    Q_OBJECT
public:
    struct Hooks
    {
        // The upload is stored and its box was closed; polling has begun:
        // FramTi hidden, LblSerP disabled with RemoteButtonBusyCaption.
        std::function<void()> uploaded;
        // A query was made, whatever it found: YiPing.
        std::function<void()> queried;
        // The result is in the table and the letter stored, after the box
        // with the score: LblSerP back, initHtm, FramTi, ShowMsg with
        // step.showMsgText, DQTNOSel, LblJingGao hidden.
        std::function<void(const PracticeStep &step)> graded;
    };
    PracticeRemoteRun(RemoteScoring &scoring, QuestionTable &table, UnitTable &units, PracticeContext context,
                      QString programFolder, Hooks hooks, QObject *parent = nullptr);

    // Uploads question q (CurTi); false when it did not start.
    bool start(int q);
    int question() const { return m_question; }

private:
    void uploaded(RemoteScoring::UploadResult result);
    void polled(const PollResult &result);

    RemoteScoring &m_scoring;
    QuestionTable &m_table;
    UnitTable &m_units;
    PracticeContext m_context;
    QString m_programFolder;
    Hooks m_hooks;
    int m_question = 0;
};

} // namespace exampad::remote
