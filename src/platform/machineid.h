#pragma once

#include <QString>

// The four facts of the machine that make its anonymous identifier. A fact that cannot be
// read is "NULL".
struct TMachineFacts {
    QString Model;       // the first disk's model
    QString ProcessorId; // the processor's identifier
    QString Size;        // the first disk's size in bytes, decimal
    QString Signature;   // the first disk's serial number
};

// Reads the facts from /proc and /sys under Root ("/" on a running system; tests hand a
// folder laid out the same way):
// - the processor identifier from the first processor of proc/cpuinfo: on x86 the CPUID
//   feature bits (edx) and signature (eax) of leaf 1 as 16 upper-case hexadecimal digits,
//   rebuilt from the flags and the family, model and stepping; elsewhere the "Serial" line
//   when the kernel gives one;
// - the first disk: the first entry of sys/block (in name order) that is a device of its own
//   and not a CD, floppy, RAM, loop, mapper or RAID device; its device/model, its size
//   (512-byte sectors) in bytes, and its serial number from device/serial, serial or the
//   unit serial number page device/vpd_pg80.
TMachineFacts ReadMachineFacts(const QString& Root = QStringLiteral("/"));

// The identifier of the facts: "model;processorId;size;signature", of whose UTF-16
// little-endian encoding the first N bytes (N the number of characters, so half of the
// bytes) are digested with MD5, written as 32 upper-case hexadecimal digits.
QString MachineIdFromFacts(const TMachineFacts& Facts);

// The identifier of this machine; the same on every run.
QString GetMachineId();
