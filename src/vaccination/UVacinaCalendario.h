// "Calendário de Vacinas": per vaccine, the doses the card calendar
// (VACINA_CAL, the patient's card and dose record) and the report calendar
// (VACINA_CAL2, the printed reports) foresee, with the age in months each is
// due at.
#pragma once

#include "fCustomBase.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

class TfrmVacinaCalendario : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmVacinaCalendario(QWidget* parent = nullptr);

    QLineEdit* edt_cod_vacina;
    QPushButton* spbtnPesqVacina;
    QPushButton* spbtnCriaVacina;
    QLineEdit* edt_vacina;
    QTabWidget* pgcCalendario;
    QWidget* tabCarteira;
    QWidget* tabRelatorio;
    QComboBox* cbx_tipo;
    QLineEdit* edt_idade;
    QPushButton* bt_adicionar;
    QPushButton* bt_remover;
    QTableWidget* grid;
    QComboBox* cbx_tipo2;
    QLineEdit* edt_idade2;
    QPushButton* bt_adicionar2;
    QPushButton* bt_remover2;
    QTableWidget* grid2;

    bool SomenteLeitura = false;

    void FormShow(QObject* Sender) override;
    void edt_cod_vacinaExit();
    void spbtnPesqVacinaClick();
    void spbtnCriaVacinaClick();
    void bt_adicionarClick();
    void bt_removerClick();
    void bt_adicionar2Click();
    void bt_remover2Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // One calendar tab: its table and its controls.
    struct Aba {
        QString Tabela;
        QComboBox* Tipo;
        QLineEdit* Idade;
        QTableWidget* Grade;
    };
    Aba carteira() const;
    Aba relatorio() const;
    void carregaLista(const Aba& aba);
    void limpaLista(QTableWidget* grade);
    // The report calendar takes the empty kind (0) and one kind at several ages.
    void adiciona(const Aba& aba, bool calendarioRelatorio);
    // COD of the selected row of the list; 0 when the list has no row.
    qint64 codigoSelecionado(QTableWidget* grade) const;
    qint64 m_vacina = 0;    // the vaccine whose calendars are shown; 0 none
};
