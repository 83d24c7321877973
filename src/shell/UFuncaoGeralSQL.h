// General helpers: SQL text pieces.
//
// Values typed by the user enter these texts only as checked whole numbers
// or as quoted literals; table and field names must be plain identifiers.
// Anything else is refused with a message and a silent abort.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

class QCheckBox;
class QLineEdit;
class TClientDataSet;
class TField;

class TFuncaoGeralSQL {
public:
    TFuncaoGeralSQL() = delete;

    // --- checks of what goes into SQL text
    // The name itself when it is a plain identifier (letters, digits, "_",
    // "$", "."); otherwise a message and a silent abort.
    static QString IdentificadorSQL(const QString& nome);
    // The whole number in plain digits (sign allowed); otherwise a message
    // and a silent abort.
    static QString InteiroSQL(const QString& valor);
    // Inner single quotes doubled, single quotes around.
    static QString TextoSQL(const QString& texto);

    // --- dates and periods
    static QString DataSQLValor(const QDate& data);
    static QString DataSQL(const QString& data);
    static QString FiltroDiasAtras(const QString& campoComparacao, int dias);
    static QString FiltroPeriodo(const QString& campo, const QString& dataInicial, const QString& dataFinal);
    static QString SQLDiaSemana(const QString& expressaoData);

    // --- values
    static QString ValorOuNull(const QString& texto, bool aspas);
    // A decimal typed with a comma, as a number for SQL (other text is refused).
    static QString VirgulaPorPonto(const QString& texto);
    // The code (a whole number; other text is refused), else the default, else -1.
    static QString ValorPadrao(const QString& texto, const QString& padrao);
    static QString ValorSQL(TField* campo);

    // --- lists of codes ("1, 3, 5-8")
    static QStringList SeparaLista(const QString& lista, const QString& separador, bool expandeFaixas);
    static QString FiltroLista(const QString& campo, const QString& lista, bool aspas);
    static QString FiltroListaMarcado(QCheckBox* check, const QString& campo, const QString& lista, bool aspas);
    // The same over a list edit: a list of codes (not quoted) that holds
    // anything but codes and ranges is refused with a message naming the
    // field, and the run stops (silent abort).
    static QString FiltroListaMarcado(QCheckBox* check, const QString& campo, QLineEdit* edit, bool aspas);
    static QString FiltroEntre(QCheckBox* check, const QString& campo, const QString& valor1, const QString& valor2);
    static bool EstaNaLista(const QString& valor, const QString& lista);
    static QString ListaEntreParenteses(const QString& lista);
    static QString RemoveParenteses(const QString& texto);
    static void AjustaVirgulas(QLineEdit* edit);

    // --- statements for the current row of a client dataset
    static QString SQLExclusao(const QString& tabela, TClientDataSet* ds);
    static QString SQLAtualizacao(const QString& tabela, TClientDataSet* ds);
};
