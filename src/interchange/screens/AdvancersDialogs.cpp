/*
 * Builds the two callbacks through which RunAdvancersCommand asks its questions: one shows the
 * kept options form, the other a fresh selection form, and each reports whether the user
 * confirmed.
 */
#include "interchange/screens/AdvancersDialogs.h"

#include "interchange/screens/frmExportAdvancerSelect.h"
#include "interchange/screens/frmExportAdvancers.h"
#include "platform/ui/screens/FormRegistry.h"
#include "shell/ProgramContext.h"

#include <QApplication>

namespace velmora::interchange {

AdvancersDialogs ProgramAdvancersDialogs(shell::ProgramContext& context)
{
    AdvancersDialogs dialogs;
    // The callback holds the context by reference, so the context must outlive the returned
    // dialogs.
    dialogs.askOptions = [&context](const QString& advType) -> std::optional<AdvancersOptions> {
        // Kept for the whole run: its boxes keep what the user last entered.
        frmExportAdvancers& options = context.forms.get<frmExportAdvancers>(context.session, QApplication::activeWindow());
        options.AdvType = advType;
        options.exec();
        // Without Ok the answer is empty, and RunAdvancersCommand ends before anything is written.
        if (!options.Ok)
            return std::nullopt;
        return options.answers();
    };
    dialogs.select = [](const AdvancerSelectRequest& request, common::GridArray& candidates) {
        // Made afresh for each event, on the caller's array.
        frmExportAdvancerSelect select(candidates, QApplication::activeWindow());
        // These are set before exec runs the form modally.
        select.EventName = request.EventName;
        select.AdvType = request.AdvType;
        select.IndRel = request.IndRel;
        select.UseBestMark = request.UseBestMark;
        select.exec();
        return select.Ok;
    };
    return dialogs;
}

} // namespace velmora::interchange
