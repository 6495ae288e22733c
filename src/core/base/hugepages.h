#pragma once
// Large buffers that are filled at once, such as a long journal's bytes and decoded text, ask
// the system for huge pages. Every first touch of a small page costs a trip into the kernel (on
// a virtual machine a trip out to the host as well): a journal of a million lines touches some
// 45,000 of them, which took longer than reading and decoding the file.

#include <QtGlobal>

// Advises huge pages for the whole 2 MB blocks inside [data, data + bytes) that have not been
// touched yet; nothing for a buffer of a few megabytes or less, or where the system has none.
void adviseHugePages(const void* data, qsizetype bytes);
