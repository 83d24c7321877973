// General helpers: validators of documents and numbers.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <stdexcept>

class QWidget;

// Raised by ValidaDocumento, when asked to, for an invalid document.
class EDocumentoInvalido : public std::runtime_error {
public:
    explicit EDocumentoInvalido(const QString& mensagem)
        : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem) {}
    QString Mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

class TFuncaoGeralValidacao {
public:
    TFuncaoGeralValidacao() = delete;

    // National health card (15 digits, definitive or provisional rule).
    // A non-digit among the weighed characters raises EConvertError.
    static bool ValidaCNS(const QString& texto);
    // PIS/PASEP/NIS: exactly 11 digits, the last one the check digit.
    static bool ValidaPIS(const QString& texto);
    // The database's primary/unique key violation, optionally on one constraint.
    static bool ViolacaoChave(const QString& erro, const QString& restricao = QString());
    // Letters and the allowed punctuation (with the flag also digits); the
    // first other character is reported.
    static bool CaracteresValidos(const QString& texto, bool letrasEDigitos);
    static bool LetraOuDigito(QChar c, bool letrasEDigitos);
    // The first edit left empty is reported (caption + " não preenchido") and focused.
    static bool CampoNaoPreenchido(const QList<QWidget*>& controles, const QStringList& rotulos);
};

// Document kinds of ValidaDocumento.
enum TTipoDocumento {
    docCPF = 0, docCNPJ = 1, docUF = 2, docInscEstadual = 3, docNumCheque = 4,
    docPIS = 5, docCEP = 6, docCartaoCredito = 7, docSuframa = 8, docGTIN = 9
};

// Verdict of the document validator for the kind; the complement is the
// state (UF) for kinds 3 and 6. With levantaErro an invalid document raises
// EDocumentoInvalido instead of returning false. The kinds 3, 4 and 8 have no
// validator in this program and always raise std::invalid_argument.
bool ValidaDocumento(const QString& documento, int tipo, bool levantaErro = false,
                     const QString& complemento = QString());
bool EmailValido(const QString& texto);
// Another patient (code and name in 'paciente') holding the same CPF; only
// for a saved patient (code above 0) with a CPF filled.
bool CPFDuplicado(const QString& cpf, qint64 codigoPaciente, QString& paciente);
