#pragma once
#include <QString>

#include <stdexcept>

// An error that an operation raises for App::HandleException to report. The named kinds are
// shown by their name alone; Runtime shows its message and number.
class AppException : public std::runtime_error
{
public:
    enum class Kind {
        NilObject,
        OutOfBounds,
        OutOfMemory,
        IllegalCast,
        InvalidParent,
        KeyNotFound,
        StackOverflow,
        TypeMismatch,
        UnsupportedFormat,
        FunctionNotFound,
        JSON,
        Runtime,
    };

    AppException(Kind kind, const QString &message = {}, qint64 errorNumber = 0)
        : std::runtime_error(message.toStdString()), kind(kind), message(message),
          errorNumber(errorNumber)
    {
    }

    Kind kind;
    QString message;
    qint64 errorNumber;
};
