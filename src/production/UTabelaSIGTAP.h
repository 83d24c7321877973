// The dBASE tables of a SIGTAP folder (the files the BPA typing program
// uses), read whole into memory: only the fields asked for, deleted records
// left out, texts trimmed. The selections and joins of the import run over
// these rows.
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include <stdexcept>

// A table that cannot be read; the message is in Portuguese (UTF-8).
class ETabelaSIGTAP : public std::runtime_error {
public:
    explicit ETabelaSIGTAP(const QString& mensagem) : std::runtime_error(mensagem.toStdString()), Mensagem(mensagem) {}
    QString Mensagem;
};

class TTabelaSIGTAP {
public:
    // The file "<nome>.dbf" of the folder whatever the case of its name; empty when missing.
    static QString Arquivo(const QString& pasta, const QString& nome);
    // Every record that is not deleted, one text per field asked for, in the file's order.
    // Raises ETabelaSIGTAP when the file is missing, is no dBASE table or lacks a field.
    static QVector<QStringList> Le(const QString& pasta, const QString& nome, const QStringList& campos);
    // A competence yyyymm: six digits.
    static bool CompetenciaValida(const QString& competencia);
};
