/*
 * Runs HTTP transfers on one worker thread around a libcurl multi handle. Send wraps the request
 * in a Transfer, takes its task and queues it; the worker loop swaps the queue out, gives each
 * entry a configured easy handle, drives them together and completes each task through Finish.
 * While the callbacks run, libcurl holds raw pointers into the Transfer, so it lives on the heap
 * and keeps its address until its easy handle is gone. The mutex guards only the queue and the
 * stop flag; the certificates are loaded before the thread starts and freed after it is joined.
 */
#include "platform/net/HttpClient.h"

#include "platform/async/TaskCompletionSource.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Format.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <map>
#include <mutex>
#include <thread>

namespace Net
{
namespace
{

constexpr long MaxRedirects = 5;
constexpr double MaxConnectSeconds = 10.0;
// Only the longest idle wait: socket activity or a wakeup from Submit or the destructor ends the
// poll sooner.
constexpr int PollMilliseconds = 1000;

void GlobalInit()
{
    // Shared by all clients in the process, so a second client does not initialize libcurl again.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string Lower(std::string_view text)
{
    std::string lower(text);
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char above 0x7F can have.
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

std::string_view Trim(std::string_view text)
{
    // The result is a view into the caller's buffer. Line ends are cut only at the back, where
    // header lines carry them.
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

// The URL's host names this machine: localhost (which libcurl answers itself), 127.0.0.0/8 or ::1.
bool NamesLoopback(const std::string& url)
{
    CURLU* parsed = curl_url();
    char* host = nullptr;
    bool loopback = false;
    // A URL that does not parse leaves the result false, so a loopback-only client refuses it.
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK)
    {
        const std::string name = Lower(host);
        in_addr v4{};
        loopback = name == "localhost" || name == "[::1]" ||
                   (inet_pton(AF_INET, name.c_str(), &v4) == 1 && (ntohl(v4.s_addr) >> 24) == 127);
    }
    curl_free(host);
    curl_url_cleanup(parsed);
    return loopback;
}

bool IsLoopbackAddress(const sockaddr* address)
{
    if (address->sa_family == AF_INET)
        return (ntohl(reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr) >> 24) == 127;
    if (address->sa_family == AF_INET6)
    {
        const in6_addr& v6 = reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr;
        return IN6_IS_ADDR_LOOPBACK(&v6) || (IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127);
    }
    return false;
}

// Also guards the addresses a redirect leads to.
curl_socket_t OpenLoopbackSocket(void*, curlsocktype, curl_sockaddr* address)
{
    // This sees the resolved address, so a name that resolves elsewhere is stopped here; the bad
    // socket makes libcurl fail that connection attempt.
    if (!IsLoopbackAddress(&address->addr))
        return CURL_SOCKET_BAD;
    return ::socket(address->family, address->socktype, address->protocol);
}

} // namespace

struct HttpClient::Worker
{
    struct Transfer
    {
        HttpRequest request;
        Async::TaskCompletionSource<HttpResponse> completion;
        HttpResponse response;
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        bool tooLarge = false;
        char errorText[CURL_ERROR_SIZE] = {};

        ~Transfer()
        {
            // The easy handle goes first because it still points at the header list and the error
            // buffer. It must already be out of the multi handle.
            if (easy != nullptr)
                curl_easy_cleanup(easy);
            curl_slist_free_all(headers);
        }
    };

    explicit Worker(HttpClientOptions options_) : options(std::move(options_))
    {
        GlobalInit();
        // Must come before the thread starts: the worker reads the list without a lock.
        LoadTrustedCertificates();
        multi = curl_multi_init();
        thread = std::thread([this] { Run(); });
    }

    ~Worker()
    {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        // The flag is set before the wakeup so that the woken loop sees it. The join lets Run take
        // its handles out of the multi handle and finish every task before the multi handle and
        // the certificates are freed.
        curl_multi_wakeup(multi);
        thread.join();
        curl_multi_cleanup(multi);
        for (X509* certificate : trusted)
            X509_free(certificate);
    }

    void LoadTrustedCertificates()
    {
        if (options.caFile.empty())
            return;
        BIO* file = BIO_new_file(options.caFile.c_str(), "r");
        if (file != nullptr)
        {
            // The loop ends when a read fails, which also happens at the end of the file and
            // leaves an entry in OpenSSL's error queue; that is why the queue is cleared below.
            while (X509* certificate = PEM_read_bio_X509(file, nullptr, nullptr, nullptr))
                trusted.push_back(certificate);
            BIO_free(file);
        }
        ERR_clear_error();
        if (trusted.empty())
            Engine::Debug::LogError(
                Engine::Format("The CA file {0} holds no certificate that can be read", options.caFile.string()));
    }

    void Submit(std::unique_ptr<Transfer> transfer)
    {
        {
            std::lock_guard lock(mutex);
            incoming.push_back(std::move(transfer));
        }
        // curl_multi_wakeup may be called from another thread while the worker polls. Without it a
        // new request could wait up to PollMilliseconds.
        curl_multi_wakeup(multi);
    }

    static size_t OnBody(char* data, size_t size, size_t count, void* user)
    {
        auto& transfer = *static_cast<Transfer*>(user);
        const size_t length = size * count;
        std::vector<std::uint8_t>& body = transfer.response.body;
        // With a limit of 1000 and 600 bytes held, a chunk of 500 makes 1100 and is refused, while
        // one of 400 fits exactly.
        if (body.size() + length > transfer.request.maxBodyBytes)
        {
            transfer.tooLarge = true;
            return 0; // ends the transfer
        }
        body.insert(body.end(), data, data + length);
        return length;
    }

    static size_t OnHeader(char* data, size_t size, size_t count, void* user)
    {
        auto& transfer = *static_cast<Transfer*>(user);
        const std::string_view line = Trim(std::string_view(data, size * count));
        // libcurl passes the status line and the closing blank line here too. Only the first colon
        // splits a header, so a value such as a URL keeps its own.
        if (line.starts_with("HTTP/"))
            transfer.response.headers.clear(); // the next answer of a redirect
        else if (const auto colon = line.find(':'); colon != std::string_view::npos)
            transfer.response.headers.push_back(
                {std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1)))});
        return size * count;
    }

    static CURLcode OnSslContext(CURL*, void* context, void* user)
    {
        auto& worker = *static_cast<Worker*>(user);
        X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(context));
        // The store takes its own reference, so the worker still owns and later frees its
        // certificates.
        for (X509* certificate : worker.trusted)
            X509_STORE_add_cert(store, certificate); // one the store already holds is no harm
        ERR_clear_error();
        return CURLE_OK;
    }

    // False with the response's error when the request may not start.
    bool Prepare(Transfer& transfer)
    {
        const HttpRequest& request = transfer.request;
        // Checked before a handle exists, so a refused host is never looked up.
        if (options.loopbackOnly && !NamesLoopback(request.url))
        {
            transfer.response.error = "this run reaches only this machine";
            return false;
        }
        CURL* easy = curl_easy_init();
        transfer.easy = easy;
        if (easy == nullptr)
        {
            transfer.response.error = "the transfer could not be set up";
            return false;
        }
        curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, MaxRedirects);
        // Keeps libcurl from using signals for timeouts, which does not suit a process with
        // several threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!trusted.empty())
        {
            // Adds to the store libcurl has already set up, so the system's authorities stay valid
            // beside the file's.
            curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, &Worker::OnSslContext);
            curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, this);
        }
        if (options.loopbackOnly)
        {
            // The star turns off proxies for every host, so the socket callback judges the
            // target's address and not a proxy's.
            curl_easy_setopt(easy, CURLOPT_NOPROXY, "*");
            curl_easy_setopt(easy, CURLOPT_OPENSOCKETFUNCTION, &OpenLoopbackSocket);
        }
        // libcurl reads a timeout of 0 as none, hence the floor of 1 ms. 0.2 seconds gives 200 ms
        // for both limits; 30 seconds gives 30000 ms overall but 10000 ms to connect.
        const auto timeout = static_cast<long>(std::max(1.0, request.timeoutSeconds * 1000.0));
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeout);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                         std::min(timeout, static_cast<long>(MaxConnectSeconds * 1000.0)));
        // Refuses early when the server announces a length over the limit; OnBody counts the bytes
        // when no length is announced.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorText);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Worker::OnBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Worker::OnHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
        for (const HttpHeader& header : request.headers)
            transfer.headers = curl_slist_append(transfer.headers, (header.name + ": " + header.value).c_str());
        if (request.method == HttpMethod::Post)
        {
            // The body goes at once, without waiting for a "100 Continue".
            transfer.headers = curl_slist_append(transfer.headers, "Expect:");
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            // libcurl does not copy the body, so it must stay unchanged in the Transfer. The
            // explicit size lets it contain zero bytes.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        }
        else
        {
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        }
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers);
        return true;
    }

    void Finish(std::unique_ptr<Transfer> transfer, CURLcode result)
    {
        HttpResponse& response = transfer->response;
        // The status is read only after a complete transfer, so an answer cut off after its status
        // line still counts as none.
        if (result == CURLE_OK)
        {
            long status = 0;
            curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &status);
            response.status = static_cast<int>(status);
        }
        if (!response.Answered())
        {
            // The size limit is tested first because libcurl's own text would only report a failed
            // write. A reason set by Prepare or the shutdown is used when libcurl left no text.
            if (transfer->tooLarge || result == CURLE_FILESIZE_EXCEEDED)
                response.error = Engine::Format("the answer is longer than {0} bytes", transfer->request.maxBodyBytes);
            else if (transfer->errorText[0] != '\0')
                response.error = transfer->errorText;
            else if (response.error.empty())
                response.error = curl_easy_strerror(result);
            response.headers.clear();
            response.body.clear();
        }
        transfer->completion.TrySetResult(std::move(response));
    }

    void Run()
    {
        // Touched by this thread alone, so it needs no lock.
        std::map<CURL*, std::unique_ptr<Transfer>> running;
        for (;;)
        {
            std::vector<std::unique_ptr<Transfer>> starting;
            {
                std::lock_guard lock(mutex);
                if (stopping)
                    break;
                // The swap keeps the lock short: Submit never waits for transfers being set up or
                // run.
                starting.swap(incoming);
            }
            for (auto& transfer : starting)
            {
                if (!Prepare(*transfer))
                {
                    Finish(std::move(transfer), CURLE_FAILED_INIT);
                    continue;
                }
                CURL* easy = transfer->easy;
                curl_multi_add_handle(multi, easy);
                running.emplace(easy, std::move(transfer));
            }
            int active = 0;
            curl_multi_perform(multi, &active);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &left))
            {
                if (message->msg != CURLMSG_DONE)
                    continue;
                // Both values are copied out first, since removing the handle invalidates the
                // message.
                CURL* easy = message->easy_handle;
                const CURLcode result = message->data.result;
                curl_multi_remove_handle(multi, easy);
                auto found = running.find(easy);
                if (found == running.end())
                    continue;
                // Taken out of the map before the erase, so the Transfer lives until Finish has
                // used its handle and error text.
                std::unique_ptr<Transfer> done = std::move(found->second);
                running.erase(found);
                Finish(std::move(done), result);
            }
            // A wakeup sent before the poll begins is remembered and ends it at once, so a request
            // queued since the swap is not left waiting.
            curl_multi_poll(multi, nullptr, 0, PollMilliseconds, nullptr);
        }
        // Shutting down: what still runs ends without an answer.
        for (auto& [easy, transfer] : running)
        {
            curl_multi_remove_handle(multi, easy);
            transfer->response.error = "the web client shut down";
            Finish(std::move(transfer), CURLE_ABORTED_BY_CALLBACK);
        }
        // Requests queued but not yet taken when the flag was set have no handle, yet their tasks
        // must complete too.
        std::lock_guard lock(mutex);
        for (auto& transfer : incoming)
        {
            transfer->response.error = "the web client shut down";
            Finish(std::move(transfer), CURLE_ABORTED_BY_CALLBACK);
        }
        incoming.clear();
    }

    HttpClientOptions options;
    std::vector<X509*> trusted;
    CURLM* multi = nullptr;
    std::mutex mutex;
    std::vector<std::unique_ptr<Transfer>> incoming;
    bool stopping = false;
    std::thread thread;
};

HttpClient::HttpClient(HttpClientOptions options) : worker_(std::make_unique<Worker>(std::move(options))) {}

// Defined here because destroying the unique_ptr needs the complete Worker type.
HttpClient::~HttpClient() = default;

Async::Task<HttpResponse> HttpClient::Send(HttpRequest request)
{
    auto transfer = std::make_unique<Worker::Transfer>();
    transfer->request = std::move(request);
    // Taken before Submit: from then on the worker owns the Transfer and may finish and destroy it
    // at any moment.
    Async::Task<HttpResponse> task = transfer->completion.task();
    worker_->Submit(std::move(transfer));
    return task;
}

} // namespace Net
