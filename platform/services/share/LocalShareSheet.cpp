#include "platform/services/share/LocalShareSheet.h"

#include "platform/services/JsonLines.h"

namespace Services
{

void LocalShareSheet::Share(const ShareContent& content)
{
    shared_.push_back(content);
    nlohmann::ordered_json line{{"subject", content.subject}, {"text", content.text}};
    if (!content.file.empty())
        line["file"] = content.file.string();
    AppendJsonLine(file_, std::move(line));
}

} // namespace Services
