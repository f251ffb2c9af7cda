#pragma once

namespace corvane {

// A read lease on a file open for reading: before another process may open
// the file for writing or truncate it, the system tells this process and
// holds that one back, until the lease is let go (or the system's lease
// break time, 45 seconds by default, has passed). This process can stop
// reading the file first.
//
// Told is this process as a whole: each lease that begins to break makes
// LeaseNoticeFd() readable; which of them it was, LeaseBroken tells.

// Takes a read lease on fd, a file opened read-only. False where the system
// grants none: the file is open for writing somewhere (this process too), it
// is another user's (and this process may not lease it), or its file system
// keeps no leases.
bool TakeReadLease(int fd);
// Lets the lease on fd go, so that a program waiting to write goes on at
// once. Nothing when fd holds none.
void ReleaseLease(int fd);
// Whether fd's lease is breaking or gone: another process waits to write.
bool LeaseBroken(int fd);

// Readable after a lease of this process began to break; DrainLeaseNotices
// makes it wait for the next one.
int LeaseNoticeFd();
void DrainLeaseNotices();

}  // namespace corvane
