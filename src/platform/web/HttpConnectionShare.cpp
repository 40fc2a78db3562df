/*
 * Builds what a client's transfers have in common: a worker and a libcurl share for connections,
 * name lookups and TLS sessions, with mutexes that libcurl locks through the callbacks.
 */
#include "platform/web/HttpConnectionShare.h"

#include <curl/curl.h>

#include "platform/web/HttpTransfer.h"

namespace stalwyn::web {

namespace {

constexpr unsigned kLockCount = 8;

void Lock(CURL*, curl_lock_data data, curl_lock_access, void* user) {
    // user is locks_, so kLockCount must match that array's size; the remainder keeps the index
    // within 0 to 7.
    static_cast<std::mutex*>(user)[static_cast<unsigned>(data) % kLockCount].lock();
}

void Unlock(CURL*, curl_lock_data data, void* user) {
    static_cast<std::mutex*>(user)[static_cast<unsigned>(data) % kLockCount].unlock();
}

}  // namespace

HttpConnectionShare::HttpConnectionShare() {
    HttpTransfer::EnsureCurlInitialised();
    worker_ = HttpWorker::Start();
    CURLSH* share = curl_share_init();
    // handle() then stays null while the worker still runs, so transfers go on without sharing.
    if (share == nullptr) return;
    curl_share_setopt(share, CURLSHOPT_LOCKFUNC, &Lock);
    curl_share_setopt(share, CURLSHOPT_UNLOCKFUNC, &Unlock);
    curl_share_setopt(share, CURLSHOPT_USERDATA, locks_);
    curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_CONNECT);
    curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
    curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
    share_ = share;
}

HttpConnectionShare::~HttpConnectionShare() {
    // Transfers hold the share, so none is running any more; the worker ends before the share
    // its last transfers used goes away.
    worker_->Stop();
    if (share_ != nullptr) curl_share_cleanup(static_cast<CURLSH*>(share_));
}

}  // namespace stalwyn::web
