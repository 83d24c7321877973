// The selection lookups the agenda windows share (unit, speciality,
// professional, waiting list), their name fills and the unit list a window
// offers. Every code reaches the queries bound.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

class DbConnection;
class QWidget;

struct TPesquisaAgenda {
    QString Substantivo;        // the dialog's noun
    QString ColunaCodigo = QStringLiteral("Código");
    QString ColunaNome;
    QString Sql;                // columns CODIGO and NOME
    QVariantList Parametros;
};

class TAgendaPesquisas {
public:
    // The session's allowed units; empty and not the administrator: the
    // session unit alone (*fixa tells the unit edit to lose its tab stop);
    // the administrator with an empty list is offered every active unit.
    static QList<qint64> Unidades(const QString& permitidas, qint64 unidadeSessao, bool administrador, bool* fixa = nullptr);

    static TPesquisaAgenda Unidade(const QList<qint64>& unidades);
    static TPesquisaAgenda Especialidade(qint64 unidade);
    // The booking windows: professionals of the unit and speciality.
    static TPesquisaAgenda Medico(qint64 unidade, qint64 especialidade);
    // The day agenda: professionals of the unit, any speciality.
    static TPesquisaAgenda MedicoDia(qint64 unidade);
    // Entries still waiting; with a day (booking per date) only that day's.
    static TPesquisaAgenda Espera(qint64 unidade, qint64 especialidade, const QDate& dia = QDate());

    // Runs the shell's generic search with the two columns; the chosen code,
    // empty without a choice.
    static QString Pesquisa(const TPesquisaAgenda& pesquisa);

    static QString NomeUnidade(DbConnection& conexao, qint64 codigo);        // active units only
    static QString NomeEspecialidade(DbConnection& conexao, qint64 codigo);
    static QString NomeMedico(DbConnection& conexao, qint64 codigo);
};
