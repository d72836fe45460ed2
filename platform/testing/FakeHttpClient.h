#pragma once

#include "platform/async/TaskCompletionSource.h"
#include "platform/net/IHttpClient.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Engine::Testing
{

// A scripted web client: each URL answers what the test gave it (no answer for a URL it never
// gave), at once, or when the test releases the held answers. Every request is recorded.
class FakeHttpClient final : public Net::IHttpClient
{
public:
    void Answer(const std::string& url, int status, std::string body = {})
    {
        Net::HttpResponse response;
        response.status = status;
        response.body.assign(body.begin(), body.end());
        answers_[url] = std::move(response);
    }
    void Answer(const std::string& url, Net::HttpResponse response) { answers_[url] = std::move(response); }
    void Forget(const std::string& url) { answers_.erase(url); }

    // While held, answers wait for ReleaseHeld.
    void Hold(bool hold) { hold_ = hold; }
    void ReleaseHeld()
    {
        auto held = std::move(held_);
        held_.clear();
        for (auto& [completion, response] : held)
            completion.TrySetResult(std::move(response));
    }
    std::size_t heldCount() const { return held_.size(); }

    Async::Task<Net::HttpResponse> Send(Net::HttpRequest request) override
    {
        Net::HttpResponse response;
        if (auto found = answers_.find(request.url); found != answers_.end())
            response = found->second;
        else
            response.error = "no answer scripted";
        requests.push_back(std::move(request));
        Async::TaskCompletionSource<Net::HttpResponse> completion;
        Async::Task<Net::HttpResponse> task = completion.task();
        if (hold_)
            held_.emplace_back(std::move(completion), std::move(response));
        else
            completion.TrySetResult(std::move(response));
        return task;
    }

    std::vector<Net::HttpRequest> requests;

private:
    std::map<std::string, Net::HttpResponse> answers_;
    bool hold_ = false;
    std::vector<std::pair<Async::TaskCompletionSource<Net::HttpResponse>, Net::HttpResponse>> held_;
};

} // namespace Engine::Testing
