// General helpers of the shell: class functions only, never instantiated.
#pragma once

#include "Abort.h"
#include "Dialogs.h"
#include "UFuncaoGeralConsultas.h"
#include "UFuncaoGeralDatas.h"
#include "UFuncaoGeralSQL.h"
#include "UFuncaoGeralUtil.h"
#include "UFuncaoGeralValidacao.h"

#include <QString>

class QWidget;
class QMdiArea;
class QTabWidget;
class TClientDataSet;

// The families of helpers live in their own units; TFuncaoGeral gathers
// them, so every helper is called as TFuncaoGeral::Name.
class TFuncaoGeral : public TFuncaoGeralConsultas,
                     public TFuncaoGeralDatas,
                     public TFuncaoGeralSQL,
                     public TFuncaoGeralUtil,
                     public TFuncaoGeralValidacao {
public:
    TFuncaoGeral() = delete;

    // --- messages and error reporting
    // Information box with the system caption; then focuses the edit, if any.
    static void Mensagem(const QString& texto, QWidget* edit = nullptr);
    static bool CancelaExclusao();
    static bool NadaParaExcluir(TClientDataSet* ds);
    // Reports an error caught inside a window and always ends in a silent abort.
    [[noreturn]] static void TrataErro(const QString& tela, const QString& erro);
    static void DefineTituloSistema();
    static QString TituloDoProduto(int codigo);

    // --- program and environment
    static QString VersaoArquivo();     // version of the running program, "a.b.c.d"
    static bool DebuggerAtivo();        // a debugger is attached to this process
    static bool UsuarioMaster();        // the logged user is the built-in MASTER (code 1)
};

// Plain routines of the unit.
void MensagemAviso(const QString& texto, const QString& titulo);
bool Confirma(const QString& texto, const QString& titulo);
void FechaJanelasMDI(QMdiArea* area);
void FocaControleNoForm(QWidget* form, QWidget* controle, QWidget* aba = nullptr);
void FocaControle(QWidget* controle, QWidget* aba = nullptr);
void FocaSeNenhumAtivo(QWidget* form, QWidget* controle, QWidget* aba = nullptr);
