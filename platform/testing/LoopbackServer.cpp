/*
 * Runs an httplib server on a background thread and answers its requests from a table of scripted
 * routes. Http and Https build a State, start it, and only then wrap it in a LoopbackServer, so a
 * caller always gets a server that is already listening. Each request is recorded, matched by
 * method and path, and answered by its Responder on a server thread, while the test's thread adds
 * routes and reads the records under the same mutex. For HTTPS, a throwaway authority signs the
 * server's certificate before the server is made.
 */
#include "platform/testing/LoopbackServer.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>

namespace Engine::Testing
{
namespace
{

bool SameName(std::string_view a, std::string_view b)
{
    // Ranges of different length compare unequal. The unsigned char parameters matter because
    // std::tolower is undefined for negative values other than EOF.
    return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// A key pair and a certificate, freed together.
struct Credentials
{
    EVP_PKEY* key = nullptr;
    X509* certificate = nullptr;

    Credentials() = default;
    Credentials(const Credentials&) = delete;
    Credentials& operator=(const Credentials&) = delete;
    ~Credentials()
    {
        // Both calls accept null, so a pair that was only partly filled when Issue threw is still
        // freed properly.
        X509_free(certificate);
        EVP_PKEY_free(key);
    }
};

void Check(bool ok, const char* what)
{
    if (!ok)
        throw std::runtime_error(std::string("LoopbackServer: could not make the test certificate: ") + what);
}

void AddExtension(X509* certificate, X509* issuer, int nid, const char* value)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // The context tells OpenSSL which certificates to derive values from: "hash" reads the
    // subject's public key and "keyid" reads the issuer's key identifier, so both must be in place
    // before the extension is built.
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    Check(extension != nullptr, "extension");
    // Adds a copy at the end (-1), so the local extension still has to be freed.
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
}

// A certificate of a day for the common name, signed by the issuer (or by itself).
void Issue(Credentials& made, const char* commonName, long serial, const Credentials* issuer)
{
    // The key and the certificate go straight into made, which frees them if a later Check throws.
    made.key = EVP_EC_gen("P-256");
    Check(made.key != nullptr, "key");
    made.certificate = X509_new();
    X509* certificate = made.certificate;
    // The field counts from zero: 2 means X.509 version 3, the one that allows extensions.
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), serial);
    // Validity starts an hour in the past, so a small clock difference does not make the
    // certificate "not yet valid"; it ends 86400 s, or 24 hours, from now.
    X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 86400);
    X509_set_pubkey(certificate, made.key);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1,
                               -1, 0);
    // A self-signed certificate is its own signer, so its subject name must be filled in before it
    // is copied as the issuer name.
    X509* signer = issuer != nullptr ? issuer->certificate : certificate;
    X509_set_issuer_name(certificate, X509_get_subject_name(signer));
    if (issuer == nullptr)
    {
        AddExtension(certificate, certificate, NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(certificate, certificate, NID_key_usage, "critical,keyCertSign,cRLSign");
        AddExtension(certificate, certificate, NID_subject_key_identifier, "hash");
    }
    else
    {
        AddExtension(certificate, signer, NID_basic_constraints, "critical,CA:FALSE");
        AddExtension(certificate, signer, NID_key_usage, "critical,digitalSignature");
        AddExtension(certificate, signer, NID_ext_key_usage, "serverAuth");
        // A client that connects to an IP address checks it against an IP entry here, so the
        // common name alone would not do.
        AddExtension(certificate, signer, NID_subject_alt_name, "IP:127.0.0.1");
        AddExtension(certificate, signer, NID_authority_key_identifier, "keyid");
    }
    // Signing comes last because the signature covers the names, dates, key and extensions set
    // above. X509_sign returns the signature's size, or 0 on failure.
    Check(X509_sign(certificate, issuer != nullptr ? issuer->key : made.key, EVP_sha256()) > 0, "signature");
}

} // namespace

std::string RecordedRequest::Header(std::string_view name) const
{
    for (const Net::HttpHeader& header : headers)
        if (SameName(header.name, name))
            return header.value;
    // A missing header and one with an empty value look the same to the caller.
    return {};
}

struct LoopbackServer::State
{
    std::unique_ptr<httplib::Server> server;
    std::string scheme = "http";
    int port = 0;
    std::thread thread;
    std::filesystem::path caFile;
    Credentials authority;
    Credentials leaf;

    // Guards stopping, routes and requests. The scheme, port and caFile are set before the server
    // is handed out and only read afterwards, so they need no lock.
    mutable std::mutex mutex;
    std::condition_variable stopped;
    bool stopping = false;
    std::map<std::pair<std::string, std::string>, Responder> routes;
    std::vector<RecordedRequest> requests;

    void Handle(const httplib::Request& request, httplib::Response& response)
    {
        RecordedRequest recorded{request.method, request.path, {}, request.body};
        for (const auto& [name, value] : request.headers)
            recorded.headers.push_back({name, value});
        Responder responder;
        {
            std::lock_guard lock(mutex);
            // Recorded before the lookup, so requests that end in a 404 are listed too. The
            // responder is copied out and called after the lock is released, so it may itself call
            // Route or Requests, which take this non-recursive mutex.
            requests.push_back(recorded);
            if (auto route = routes.find({request.method, request.path}); route != routes.end())
                responder = route->second;
        }
        // An empty Responder counts as no route, since calling an empty std::function would throw.
        const bool found = static_cast<bool>(responder);
        ScriptedReply reply = found ? responder(recorded) : ScriptedReply(404);
        if (found && reply.delaySeconds > 0.0)
        {
            std::unique_lock lock(mutex);
            // The wait releases the mutex, so other requests go on meanwhile. The predicate
            // ignores spurious wakeups and returns at once if stopping was set before the wait
            // began.
            stopped.wait_for(lock, std::chrono::duration<double>(reply.delaySeconds), [this] { return stopping; });
        }
        if (!found)
        {
            response.status = 404;
            return;
        }
        response.status = reply.status;
        for (const Net::HttpHeader& header : reply.headers)
            response.set_header(header.name, header.value);
        // At least one byte is announced even for an empty body, so there is always something left
        // unsent when the provider returns false.
        if (reply.dropConnection)
        {
            // Announces the body, then gives up on it: the client sees the connection close.
            response.set_content_provider(
                std::max<std::size_t>(reply.body.size(), 1), reply.contentType,
                [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
            return;
        }
        response.set_content(reply.body, reply.contentType);
    }

    void Start()
    {
        // Capturing this is sound because State lives on the heap: moving its unique_ptr into the
        // LoopbackServer does not change its address.
        auto handler = [this](const httplib::Request& request, httplib::Response& response)
        { Handle(request, response); };
        // The pattern matches every path and leaves the choice to the routes map, so routes can be
        // added or replaced while the server runs.
        server->Get(".*", handler);
        server->Post(".*", handler);
        // Headers and body leave at once, as a real server's would, not held back for an ACK.
        server->set_tcp_nodelay(true);
        // Binding happens here rather than on the thread, so the port is known, and Url works, as
        // soon as Start returns.
        port = server->bind_to_any_port("127.0.0.1");
        if (port <= 0)
            throw std::runtime_error("LoopbackServer: no free port on 127.0.0.1");
        // Bound and listening: connections wait in the backlog until the thread accepts them. The
        // server can only be stopped once its loop runs.
        thread = std::thread([this] { server->listen_after_bind(); });
        while (!server->is_running())
            std::this_thread::sleep_for(std::chrono::microseconds(100));
    }

    // The order matters: delayed replies are woken first, or the join would last as long as their
    // delays. The thread is joined before the members go, because its handlers use the mutex, the
    // routes and the requests.
    ~State()
    {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        stopped.notify_all();
        if (server)
            server->stop();
        if (thread.joinable())
            thread.join();
    }
};

LoopbackServer::LoopbackServer(std::unique_ptr<State> state) : state_(std::move(state)) {}

LoopbackServer::~LoopbackServer() = default;

std::unique_ptr<LoopbackServer> LoopbackServer::Http()
{
    auto state = std::make_unique<State>();
    state->server = std::make_unique<httplib::Server>();
    state->Start();
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<LoopbackServer>(new LoopbackServer(std::move(state)));
}

std::unique_ptr<LoopbackServer> LoopbackServer::Https(const std::filesystem::path& folder)
{
    auto state = std::make_unique<State>();
    state->scheme = "https";
    Issue(state->authority, "Tarnwick Test Authority", 1, nullptr);
    // The authority must exist first, as its key signs this certificate. Only the authority's
    // certificate is written to disk; both private keys stay in memory.
    Issue(state->leaf, "127.0.0.1", 2, &state->authority);
    state->caFile = folder / "loopback-ca.pem";
    FILE* file = std::fopen(state->caFile.c_str(), "w");
    Check(file != nullptr && PEM_write_X509(file, state->authority.certificate) == 1, "the PEM file");
    std::fclose(file);
    state->server = std::make_unique<httplib::SSLServer>(state->leaf.certificate, state->leaf.key);
    if (!state->server->is_valid())
        throw std::runtime_error("LoopbackServer: the TLS server could not start");
    state->Start();
    return std::unique_ptr<LoopbackServer>(new LoopbackServer(std::move(state)));
}

void LoopbackServer::Route(std::string method, std::string path, ScriptedReply reply)
{
    // Wraps the fixed reply in a responder that returns a fresh copy for each request, so Handle
    // has one kind of route to deal with.
    Route(std::move(method), std::move(path), [reply = std::move(reply)](const RecordedRequest&) { return reply; });
}

void LoopbackServer::Route(std::string method, std::string path, Responder responder)
{
    std::lock_guard lock(state_->mutex);
    state_->routes[{std::move(method), std::move(path)}] = std::move(responder);
}

std::string LoopbackServer::Url(std::string_view path) const
{
    return state_->scheme + "://127.0.0.1:" + std::to_string(state_->port) + std::string(path);
}

int LoopbackServer::port() const
{
    return state_->port;
}

const std::filesystem::path& LoopbackServer::caFile() const
{
    return state_->caFile;
}

std::vector<RecordedRequest> LoopbackServer::Requests() const
{
    std::lock_guard lock(state_->mutex);
    // Returns a copy made under the lock, so the caller's list does not change while requests keep
    // arriving.
    return state_->requests;
}

} // namespace Engine::Testing
