// "Agendamentos de Consulta da Semana": the doctors with a schedule at a
// unit on each day of a week of a month, walked week by week; and, from a
// cell of it, "Agenda do Médico": one doctor's day with the booked patients
// in their order and the free places. Both only read.
#pragma once

#include "fCustomBase.h"

#include <QDate>
#include <QString>
#include <QVector>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

class Tfrm_agenda_med : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit Tfrm_agenda_med(QWidget* parent = nullptr);

    struct TLinha {
        qint64 Cod = 0;
        int Seq = 0;
        QString Nome, Hora, Status;
    };

    QLineEdit *edtData, *edtEspecialidade, *edtMedico, *edtUnidade;
    QLabel *lblConsultas, *lblCapacidade;
    QTableWidget* grdAgenda;

    // Fills the view and loads the doctor's day; the doctor and speciality
    // are those of the codes the week cell carries.
    void MostraAgenda(const QString& data, const QString& nomeUnidade, qint64 unidade, const QString& diaSemana,
                      const QString& nomeMedico, const QString& nomeEspecialidade, qint64 medico, qint64 especialidade);
    const QVector<TLinha>& Linhas() const { return m_linhas; }
    int Capacidade() const { return m_capacidade; }

    // Tests: runs once the view is shown, in place of its modal loop.
    static inline std::function<void(Tfrm_agenda_med&)> AoExibir;

private:
    void carrega(const QDate& dia, qint64 unidade, qint64 medico, qint64 especialidade);
    QVector<TLinha> m_linhas;
    int m_capacidade = 0;
};

class Tfrm_agenda_semana : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit Tfrm_agenda_semana(QWidget* parent = nullptr);
    ~Tfrm_agenda_semana() override;

    enum { CodigoMedico = Qt::UserRole, CodigoEspecialidade = Qt::UserRole + 1 };

    QLineEdit* edtMesAno;
    QToolButton *btnMesAnt, *btnMesProx;
    QLineEdit *edtCodUnidade, *edtNomeUnidade;
    QToolButton* spbtnUnidade;
    QTableWidget* grdSemana;
    QPushButton *btnAnterior, *btnProxima, *btnConsulta, *btnFechar;

    void FormShow(QObject* Sender) override;
    void FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift) override;

    void PrimeiraSemana();
    void btnProximaClick();
    void btnAnteriorClick();
    void edtMesAnoExit();
    void edtCodUnidadeExit();
    void spbtnUnidadeClick();
    void MudaMes(bool avanca);
    // The doctor's day of the selected cell, when it holds a doctor.
    void btnConsultaClick();

    QDate DataAtual() const { return m_atual; }
    bool PrimeiraSemanaMostrada() const { return m_primeira; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void montaTela();
    void limpa();
    void preencheDia(int coluna, const QDate& dia);
    QDate inicioMes() const;     // "01/" + month, invalid when not a date
    bool podeAndar() const;
    qint64 unidade() const;
    QDate m_atual;               // the day after the last column shown
    bool m_primeira = false;
};
