/*
 * The default queue operations write within the call itself, so a returned ticket is already
 * finished.
 */
#include "core/save/IFileIO.h"

#include <utility>

namespace Kestrix::Util
{

WriteTicket IFileIO::QueueWriteAllTextWithBackup(const std::string& path, std::string contents)
{
    auto ticket = std::make_shared<QueuedWrite>(path);
    try
    {
        WriteAllTextWithBackup(path, &contents);
        ticket->Finish(nullptr);
    }
    catch (...)
    {
        // A failed write is handed to the ticket instead of being thrown at the caller.
        ticket->Finish(std::current_exception());
    }
    return ticket;
}

void IFileIO::QueueTryWriteFile(const std::string& path, std::string contents)
{
    TryWriteFile(path, contents);
}

} // namespace Kestrix::Util
