#pragma once
// The result of signing in and of the save service's requests. On failure the reason is the
// Client's last error (Client::GetLastError), read on the thread that made the request.

enum RequestStatus
{
	RequestOkay = 0,
	RequestFailure = 1
};
