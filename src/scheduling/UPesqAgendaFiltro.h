// "Pesquisa de Agendamentos": the working days of a unit's professionals
// over a month with their free slots, narrowed by day, weekday, professional
// or speciality; the chosen day, professional and speciality go back to the
// booking per date.
#pragma once

#include "fCustomBase.h"

#include <QDate>
#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTableWidget;

class TfrmPesqAgendaFiltro : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmPesqAgendaFiltro(QWidget* parent = nullptr);

    // True when the window closed with OK; the out values come from the
    // list's current row whenever the list is not empty.
    bool SelecionaEscala(qint64 unidade, const QDate& inicio, QDate& dia, qint64& medico, qint64& especialidade);
    // Tests: runs once the window is shown, in place of its modal loop.
    static inline std::function<void(TfrmPesqAgendaFiltro&)> AoExibir;

    QRadioButton *rbData, *rbDiaSemana, *rbMedico, *rbEspecialidade;
    QLineEdit* edtData;
    QListWidget* lstDiaSemana;
    QLineEdit* edtTexto;
    QPushButton* btnPesquisar;
    QLabel* lblQuant;
    QTableWidget* grdEscalas;

    void Pesquisar();
    void Confirma();
    void EscolheFiltro();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void abre(const QDate& ini, const QDate& fim);
    struct TLinha {
        QDate Data;
        qint64 Medico = 0, Especialidade = 0;
    };
    QList<TLinha> m_linhas;
    qint64 m_unidade = 0;
    QString m_semana, m_medico, m_especialidade;   // filters of this opening
    bool m_ok = false;
};
