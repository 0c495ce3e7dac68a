/*
 * During an attach walk, gives each node that sets the file-path flag and implements
 * FilePathStateModel the path stored for its key. Other walks, unflagged nodes and unknown keys
 * are left as they are.
 */
#include "core/state/environment/FilePathManager.h"

#include "core/state/model/StateModel.h"

namespace lullspan
{
void FilePathManager::visit (StateModel& node, const juce::String&, Context& context)
{
    if (context.getMode() != attachMode || (node.getFlags() & StateModel::filePathFlag) == 0)
        return;

    if (auto* fileNode = dynamic_cast<FilePathStateModel*> (&node))
    {
        const auto key = fileNode->getFileKey();
        if (paths.contains (key))
            fileNode->setFilePath (paths[key]);
    }
}
} // namespace lullspan
