/*
 * Names an operation's states; Succeed and Failed are final.
 */
#pragma once
namespace stalwyn::pkg {

enum class OperationStatus { None = 0, Processing = 1, Succeed = 2, Failed = 3 };

const char* OperationStatusName(OperationStatus status);

}  // namespace stalwyn::pkg
