// The task editor ("任务窗口"): composes one task from the date rule, the time, the action and
// its input, asks for a note and appends the task; previews alarm tones. Modal, opened by the
// task list, and open for several additions in a row.
#pragma once

#include "clock/core/clock_context.h"
#include "clock/forms/task_editor_form.h"
#include "clock/player/audio_player.h"
#include "clock/scheduler/scheduler.h"

#include <QDialog>
#include <string>
#include <string_view>

namespace horavox {

inline constexpr std::string_view kToneFilter = " playablefiles|*.mo3;*.xm;*.mod;*.s3m;*.it;*.mtm;*"
                                                ".umx;*.mp3;*.mp2;*.mp1;*.ogg;*.wav;*.aif|All "
                                                "files|*.*";
inline constexpr std::string_view kNotePrompt =
    "请输入在执行此任务时提示的信息，点击【取消】则不添加备注。";
inline constexpr std::string_view kPreviewCaption = "试听";
inline constexpr std::string_view kStopPreviewCaption = "停止";

class TaskEditorWindow final : public QDialog {
    Q_OBJECT
public:
    TaskEditorWindow(ClockContext context, Scheduler& scheduler, QWidget* parent = nullptr);
    ~TaskEditorWindow() override;

    const TaskEditorForm& Form() const { return m_form; }
    StreamHandle PreviewChannel() const { return m_preview; }

    // "确定": appends the composed task and reports it; the window stays open.
    void AddTask();
    // Closing the window stops the preview and rebuilds today's due list.
    void done(int result) override;

private:
    void ApplyActionInputs();
    void ApplyDateInputs();
    void CheckHour();
    void CheckMinute();
    void StepHour(int step);
    void StepMinute(int step);
    void EveryDayClicked();
    void AutoDeleteClicked();
    void BrowseOpenPath();
    void BrowseTone();
    void Preview();
    void StopPreview();
    std::string DateRule() const;

    ClockContext m_context;
    Scheduler& m_scheduler;
    TaskEditorForm m_form;
    StreamHandle m_preview = 0;
    // The open-file dialog's filter: none until the tone browse sets one.
    std::string m_fileFilter;
};

} // namespace horavox
