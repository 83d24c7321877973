// "Pesquisa Data": the next 30 days on which a professional works at a unit,
// from which the user picks one. Created by its caller for one choice.
#pragma once

#include "DataSet.h"
#include "USelecaoDataAgenda.h"

#include <QDialog>

#include <functional>

class QTableView;
class TDataSetModel;

class TfrmDataAgenda : public QDialog, public ISelecaoDataAgenda {
    Q_OBJECT
public:
    explicit TfrmDataAgenda(QWidget* parent = nullptr);

    QTableView* dbgrdDatas;
    TClientDataSet* cdsDatas;

    // Builds the list, shows it modally and answers the chosen date.
    QString SelecionaData(const QString& unidade, const QString& profissional,
                          const QString& especialidade) override;
    // Fills the list (days from the session date that match a running schedule).
    void MontaLista(const QString& unidade, const QString& profissional, const QString& especialidade);

    void dbgrdDatasDblClick();
    QString Resposta() const { return m_resposta; }

    // Tests: runs once the window is shown, inside its modal loop; a window
    // still open when it returns is closed without a choice.
    static inline std::function<void(TfrmDataAgenda&)> AoExibir;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    TDataSetModel* m_modelo = nullptr;
    QString m_resposta;
};
